// Inside the headless window system: the state shared by its files. Nothing
// outside libpov_headless_user includes this.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless_user.h"
#include "win_api.h"

namespace povuser {

struct WindowClass {
    std::string strName;
    UINT nStyle = 0;
    WNDPROC pfnProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HBRUSH hbrBackground = nullptr;
    bool bSystem = false;  // "Button", "Static", "Edit": found from any module
};

struct Window {
    HWND hWnd = nullptr;
    std::string strClass;  // the class name as registered
    HINSTANCE hClassInstance = nullptr;
    HBRUSH hbrClassBackground = nullptr;
    WNDPROC pfnProc = nullptr;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    LONG_PTR nId = 0;
    LONG_PTR nUserData = 0;
    HINSTANCE hInstance = nullptr;
    std::string strText;
    RECT rect{};                    // in the parent's client coordinates (screen for a top-level window)
    HWND hParent = nullptr;         // the parent of a child, null for a top-level window
    HWND hOwner = nullptr;          // the owner of a top-level window
    std::vector<HWND> arrChildren;  // top of the z-order first
    bool bDestroying = false;

    // Painting: the update region is kept as its bounding rectangle.
    bool bInvalid = false;
    bool bErasePending = false;
    RECT rcUpdate{};
    bool bInPaint = false;
    std::vector<PovHeadlessFill> arrPaintFills;  // the cycle in progress
    std::vector<PovHeadlessFill> arrLastFills;   // the last completed cycle

    // The system controls' own data.
    HFONT hFont = nullptr;
    int nCheck = BST_UNCHECKED;
    bool bHasCtlColor = false;
    PovHeadlessCtlColor lastCtlColor{};
};

// The window system's state (one UI thread: no lock).
struct UserState {
    std::vector<WindowClass> arrClasses;
    std::map<HWND, std::unique_ptr<Window>> mapWindows;
    std::uintptr_t nNextHandle = 0x10020;
    HWND hFocus = nullptr;
    HWND hActive = nullptr;
};

UserState& State();

// The live window of a handle, or null (a window being destroyed is still live
// until its WM_NCDESTROY has returned).
Window* Find(HWND hWnd);

// Client area of a window in screen coordinates, and the part of it that is
// visible through its ancestors (empty when it or an ancestor is hidden).
RECT ClientRectOnScreen(const Window& w);
RECT VisibleClientRect(HWND hWnd);
int BorderWidth(const Window& w);
bool Intersect(RECT& rcOut, const RECT& a, const RECT& b);
bool IsRectEmptyOrNegative(const RECT& rc);

// Painting helpers used by the window tree (paint.cpp).
void InvalidateWindow(HWND hWnd, const RECT* pRect, bool bErase, bool bChildren);
void InvalidateParentArea(const Window& w);

// GDI internals (gdi_objects.cpp).
HDC CreateWindowDC(HWND hWnd, bool bPaint);
void DeleteWindowDC(HDC hDC);
HWND WindowOfDC(HDC hDC);
void ForgetWindowDCs(HWND hWnd);
bool BrushColour(HBRUSH hBrush, COLORREF& clrOut, bool& bNull);

// The system classes' procedures (system_controls.cpp).
LRESULT CALLBACK ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace povuser
