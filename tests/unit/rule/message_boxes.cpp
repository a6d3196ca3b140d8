#include "message_boxes.h"

#include <memory>

#include "sim/msgbox/message_box_watcher.h"

namespace {
std::unique_ptr<CMessageBoxWatcher> g_pWatcher;
}  // namespace

void StartAnsweringBoxes() {
    g_pWatcher.reset();
    g_pWatcher.reset(new CMessageBoxWatcher());
    ASSERT_TRUE(g_pWatcher->IsWatching());
}

void StopAnsweringBoxes() { g_pWatcher.reset(); }

std::vector<ShownBox> AnsweredBoxes() {
    std::vector<ShownBox> arrBoxes;
    if (g_pWatcher == nullptr) return arrBoxes;
    for (const MessageBoxCapture& box : g_pWatcher->Boxes())
        arrBoxes.push_back(ShownBox{box.strText, box.strCaption, box.hOwner, box.nType});
    return arrBoxes;
}

void ClearAnsweredBoxes() {
    if (g_pWatcher != nullptr) g_pWatcher->Clear();
}
