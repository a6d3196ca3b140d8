#include "message_boxes.h"

#include "headless_user.h"

namespace {
std::vector<ShownBox> g_arrBoxes;

int AnswerOk(const PovMessageBoxRecord& box, void*) {
    g_arrBoxes.push_back(ShownBox{box.text, box.caption});
    return IDOK;
}
}  // namespace

void StartAnsweringBoxes() {
    g_arrBoxes.clear();
    PovHeadlessSetMessageBoxHook(&AnswerOk, nullptr);
}
void StopAnsweringBoxes() { PovHeadlessSetMessageBoxHook(nullptr, nullptr); }
std::vector<ShownBox> AnsweredBoxes() { return g_arrBoxes; }
void ClearAnsweredBoxes() { g_arrBoxes.clear(); }
