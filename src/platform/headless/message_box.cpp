// Message boxes in the headless window system: never shown, each one is
// recorded and handed to the hook (the "user"), who chooses the button. Around
// that, the window tree goes through what a real modal box does to it: its
// owner's top-level window is disabled while the box is up, the box takes the
// activation (and so the focus) away, and when it closes the window that was
// active (the owner's, when it has one) is activated again.
#include "user_state.h"

namespace {
std::vector<PovMessageBoxRecord> g_boxes;
PovMessageBoxHook g_hook = nullptr;
void* g_hookContext = nullptr;
}  // namespace

using namespace povuser;

extern "C" int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    PovMessageBoxRecord box{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType};
    g_boxes.push_back(box);

    HWND hRoot = IsWindow(hWnd) ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    bool bDisabledRoot = hRoot != nullptr && IsWindowEnabled(hRoot);
    if (bDisabledRoot) EnableWindow(hRoot, FALSE);
    HWND hWasActive = State().hActive;

    int nAnswer = g_hook ? g_hook(box, g_hookContext) : IDOK;

    if (hWasActive != nullptr && IsWindow(hWasActive)) SendMessageA(hWasActive, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);  // the box had it
    if (bDisabledRoot && IsWindow(hRoot)) EnableWindow(hRoot, TRUE);
    // The owner comes back first; without one, the window that was active.
    HWND hReactivate = hRoot;
    if (hReactivate == nullptr && hWasActive != nullptr && IsWindow(hWasActive)) hReactivate = hWasActive;
    if (hReactivate != nullptr) {
        State().hActive = hReactivate;
        SendMessageA(hReactivate, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    return nAnswer;
}

void PovHeadlessSetMessageBoxHook(PovMessageBoxHook hook, void* context) {
    g_hook = hook;
    g_hookContext = context;
}
std::vector<PovMessageBoxRecord> PovHeadlessMessageBoxes() { return g_boxes; }
void PovHeadlessClearMessageBoxes() { g_boxes.clear(); }
