// The headless window system records every box and answers it itself.
#include "message_box_source.h"

#include "headless_user.h"

CMessageBoxSource::CMessageBoxSource() { PovHeadlessClearMessageBoxes(); }

CMessageBoxSource::~CMessageBoxSource() { PovHeadlessClearMessageBoxes(); }

std::vector<std::string> CMessageBoxSource::Take() {
    std::vector<std::string> arrTexts;
    for (const PovMessageBoxRecord& box : PovHeadlessMessageBoxes()) arrTexts.push_back(box.text);
    PovHeadlessClearMessageBoxes();
    return arrTexts;
}
