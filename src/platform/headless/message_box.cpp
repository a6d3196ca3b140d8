#include "headless_user.h"

namespace {
std::vector<PovMessageBoxRecord> g_boxes;
PovMessageBoxHook g_hook = nullptr;
void* g_hookContext = nullptr;
}  // namespace

extern "C" int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    PovMessageBoxRecord box{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType};
    g_boxes.push_back(box);
    return g_hook ? g_hook(box, g_hookContext) : IDOK;
}

void PovHeadlessSetMessageBoxHook(PovMessageBoxHook hook, void* context) {
    g_hook = hook;
    g_hookContext = context;
}
std::vector<PovMessageBoxRecord> PovHeadlessMessageBoxes() { return g_boxes; }
void PovHeadlessClearMessageBoxes() { g_boxes.clear(); }
