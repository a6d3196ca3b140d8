#include "message_boxes.h"

#include <memory>

#include "sim/msgbox/message_box_watcher.h"

namespace {
std::unique_ptr<CMessageBoxWatcher> g_pWatcher;
std::vector<HWND> g_arrFocus;  // one for each box, in order
}  // namespace

void StartAnsweringBoxes() {
    g_pWatcher.reset();
    g_arrFocus.clear();
    g_pWatcher.reset(new CMessageBoxWatcher());
    ASSERT_TRUE(g_pWatcher->IsWatching());
    // Where the focus is as the box comes up: after it, the system gives it
    // back only to a process in the foreground, which tests run side by side
    // cannot count on.
    g_pWatcher->SetAnswerFunction([](const MessageBoxCapture&) {
        g_arrFocus.push_back(::GetFocus());
        return IDOK;
    });
}

void StopAnsweringBoxes() { g_pWatcher.reset(); }

std::vector<ShownBox> AnsweredBoxes() {
    std::vector<ShownBox> arrBoxes;
    if (g_pWatcher == nullptr) return arrBoxes;
    const std::vector<MessageBoxCapture>& arrShown = g_pWatcher->Boxes();
    for (size_t i = 0; i < arrShown.size(); ++i)
        arrBoxes.push_back(ShownBox{arrShown[i].strText, arrShown[i].strCaption, arrShown[i].hOwner, arrShown[i].nType,
                                    i < g_arrFocus.size() ? g_arrFocus[i] : nullptr});
    return arrBoxes;
}

void ClearAnsweredBoxes() {
    g_arrFocus.clear();
    if (g_pWatcher != nullptr) g_pWatcher->Clear();
}
