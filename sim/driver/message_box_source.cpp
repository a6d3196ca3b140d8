// The boxes come from the message box watcher: on Windows a hook on this
// thread presses OK on each real box, headless the window system hands them
// over. Either way the plug-in's MessageBoxA returns at once.
#include "sim/driver/message_box_source.h"

#include "sim/msgbox/message_box_watcher.h"

CMessageBoxSource::CMessageBoxSource() : m_pImpl(new CMessageBoxWatcher()) {}

CMessageBoxSource::~CMessageBoxSource() { delete static_cast<CMessageBoxWatcher*>(m_pImpl); }

bool CMessageBoxSource::IsWatching() const { return static_cast<CMessageBoxWatcher*>(m_pImpl)->IsWatching(); }

std::vector<std::string> CMessageBoxSource::Take() {
    CMessageBoxWatcher* pWatcher = static_cast<CMessageBoxWatcher*>(m_pImpl);
    std::vector<std::string> arrTexts;
    for (const MessageBoxCapture& box : pWatcher->Boxes()) arrTexts.push_back(box.strText);
    pWatcher->Clear();
    return arrTexts;
}
