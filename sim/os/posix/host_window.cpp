// A plain top-level window of the headless window system, never shown.
#include "sim/driver/host_window.h"

namespace {

// Registers one window class on first use and creates or destroys top-level windows of it; without
// WS_VISIBLE they start hidden.
const char kHostWindowClass[] = "PovReplayHostWindow";

ATOM RegisterHostClass() {
    static ATOM s_atom = 0;
    // A failed registration leaves 0 and is tried again on the next call; a success is kept, since
    // a class name can be registered only once.
    if (s_atom == 0) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kHostWindowClass;
        s_atom = RegisterClassA(&wc);
    }
    return s_atom;
}

}  // namespace

HWND CreateHostWindow() {
    if (RegisterHostClass() == 0) return nullptr;
    return CreateWindowExA(0, kHostWindowClass, "POV replay", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           nullptr, nullptr);
}

void DestroyHostWindow(HWND hWnd) {
    if (hWnd) DestroyWindow(hWnd);
}
