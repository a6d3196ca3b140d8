// Messages in the headless window system: sending (a direct call of the
// window's procedure, as for a window of the calling thread), the default
// window procedure, and a posted-message queue with the paint messages
// Windows makes when the queue is empty.
#include <algorithm>
#include <cstring>

#include "user_state.h"

using namespace povuser;

// The handle is looked up afresh on each call, so a message to a window that is already gone
// answers 0 instead of reaching a procedure. The procedure runs to its end before this returns and
// may destroy windows, its own included, so a caller holding a Window pointer must call Find again
// afterwards.
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hWnd);
    if (w == nullptr || w->pfnProc == nullptr) return 0;
    return w->pfnProc(hWnd, Msg, wParam, lParam);
}

// Unlike SendMessageA this does not look the handle up: the given procedure gets it as it is, live
// or not.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (lpPrevWndFunc == nullptr) return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    switch (Msg) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // The name is copied, so the caller's buffer need not outlive the call; a null name
            // leaves the text as it was.
            if (cs != nullptr && cs->lpszName != nullptr) w->strText = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            w->strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            return TRUE;
        case WM_GETTEXT: {
            char* pBuf = reinterpret_cast<char*>(lParam);
            // A size of 0 must stop here: the subtraction below would wrap round to a huge count.
            if (pBuf == nullptr || wParam == 0) return 0;
            // wParam counts the terminating zero. With "Hello" and wParam 4, min(5, 3) copies 3
            // bytes, the zero goes to pBuf[3] and the answer is 3.
            size_t n = std::min(w->strText.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(pBuf, w->strText.data(), n);
            pBuf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->strText.size());
        case WM_PAINT: {
            // The empty cycle matters: BeginPaint clears the update region, and without it the
            // window would stay invalid and get WM_PAINT again at every update.
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            // Answering 0 makes BeginPaint report fErase as TRUE, leaving the background to the
            // painter.
            if (w->hbrClassBackground == nullptr) return 0;
            RECT rc{};
            GetClientRect(hWnd, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, w->hbrClassBackground);
            return 1;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            HDC hDC = reinterpret_cast<HDC>(wParam);
            SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HDC hDC = reinterpret_cast<HDC>(wParam);
            SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hDC, GetSysColor(COLOR_3DFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (wp == nullptr) return 0;
            if (!(wp->flags & SWP_NOMOVE)) {
                // rect includes the border while WM_MOVE reports the client area's corner: left 10
                // with a border of 1 gives 11.
                int b = BorderWidth(*w);
                SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + b, w->rect.top + b));
            }
            // The WM_MOVE handler may have destroyed the window, so it is looked up again before
            // WM_SIZE.
            if (!(wp->flags & SWP_NOSIZE) && Find(hWnd) != nullptr) {
                RECT rc{};
                GetClientRect(hWnd, &rc);
                SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
            }
            return 0;
        }
        case WM_ACTIVATE:
            // An activated window takes the focus (windows that keep a focused
            // child, as dialogs do, handle WM_ACTIVATE themselves).
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hWnd);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        default:
            return 0;
    }
}
