// A plain top-level window, never shown. The same calls on both systems: the
// headless window system keeps the class's module and background as Windows
// does, and the module is the program's own (the code here is linked into it).
#include "sim/driver/host_window.h"

#include "platform/module_state.h"

namespace {

const char kHostWindowClass[] = "PovReplayHostWindow";

ATOM RegisterHostClass() {
    static ATOM s_atom = 0;
    if (s_atom == 0) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = PovThisModuleHandle();
        wc.lpszClassName = kHostWindowClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        s_atom = RegisterClassA(&wc);
    }
    return s_atom;
}

}  // namespace

HWND CreateHostWindow() {
    if (RegisterHostClass() == 0) return nullptr;
    return CreateWindowExA(0, kHostWindowClass, "POV replay", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           PovThisModuleHandle(), nullptr);
}

void DestroyHostWindow(HWND hWnd) {
    if (hWnd) DestroyWindow(hWnd);
}
