// The parts of the headless window system that only the simulated host and
// tests use: watching and answering message boxes, and (with the window
// classes) inspecting the window tree.
#pragma once

#include <string>
#include <vector>

#include "win_api.h"

struct PovMessageBoxRecord {
    HWND owner;
    std::string text;  // CP950 bytes, as the plug-in passed them
    std::string caption;
    UINT type;
};

// Called for every message box instead of showing it; returns the button the
// "user" pressed. Without a hook a box is recorded and answered IDOK at once.
typedef int (*PovMessageBoxHook)(const PovMessageBoxRecord& box, void* context);

POV_USER_API void PovHeadlessSetMessageBoxHook(PovMessageBoxHook hook, void* context);
// Every message box shown since the last clear, in order.
POV_USER_API std::vector<PovMessageBoxRecord> PovHeadlessMessageBoxes();
POV_USER_API void PovHeadlessClearMessageBoxes();

// ------------------------------------------------------------ the window tree
// What a test can see of the headless windows beyond the Win32 calls
// themselves (which answer as Windows does: GetWindowLongA, GetClientRect,
// IsWindowVisible, GetFocus, BM_GETCHECK, WM_GETFONT, GetObjectA on a font or
// a brush, GetUpdateRect, ...).

// One FillRect of a paint cycle, in the window's client coordinates.
struct PovHeadlessFill {
    RECT rect;
    COLORREF colour;
};

// A control's last colour request to its parent while painting: the message
// it sent (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, WM_CTLCOLORBTN), the brush it
// was given (what it painted its background with: none for the null brush),
// and the DC's state the parent left behind.
struct PovHeadlessCtlColor {
    UINT message;
    HBRUSH brush;
    int bkMode;
    COLORREF textColour;
    COLORREF bkColour;
};

// The fills of the last paint cycle (BeginPaint .. EndPaint) the window
// completed, background erase included, in order.
POV_USER_API std::vector<PovHeadlessFill> PovHeadlessLastPaintFills(HWND hWnd);
// False when the control has not painted since it was made.
POV_USER_API bool PovHeadlessLastCtlColor(HWND hWndControl, PovHeadlessCtlColor* pOut);
// Live windows, and live GDI objects (fonts, brushes, DCs; stock objects not counted).
POV_USER_API int PovHeadlessWindowCount();
POV_USER_API int PovHeadlessGdiObjectCount();
// Destroys every top-level window (and so every window): a clean tree for the next test.
POV_USER_API void PovHeadlessDestroyAllWindows();
