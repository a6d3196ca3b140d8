// The system's control classes in the headless window system: "Button",
// "Static" and "Edit". They keep their own data (font, check state; the text
// is the window's), and paint as the real ones do: ask the parent for colours
// (WM_CTLCOLOR*), fill the background with the brush they are given.
#include "user_state.h"

namespace povuser {

namespace {

bool IsCheckable(UINT nType) {
    switch (nType) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_AUTORADIOBUTTON:
            return true;
        default:
            return false;
    }
}

// One paint cycle of a control: the colour request, then the background.
void PaintControl(HWND hWnd, UINT nCtlColorMessage) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    if (hDC == nullptr) return;
    Window* w = Find(hWnd);
    if (w != nullptr && w->hFont != nullptr) SelectObject(hDC, w->hFont);
    HWND hParent = GetParent(hWnd);
    if (hParent == nullptr) hParent = hWnd;
    auto* hBrush = reinterpret_cast<HBRUSH>(
        SendMessageA(hParent, nCtlColorMessage, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hWnd)));
    if (hBrush == nullptr)  // a parent that answered nothing gets the default colours
        hBrush = reinterpret_cast<HBRUSH>(
            DefWindowProcA(hParent, nCtlColorMessage, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hWnd)));
    if ((w = Find(hWnd)) == nullptr) return;  // destroyed by its parent meanwhile
    w->bHasCtlColor = true;
    w->lastCtlColor = PovHeadlessCtlColor{nCtlColorMessage, hBrush, GetBkMode(hDC), GetTextColor(hDC), GetBkColor(hDC)};
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hDC, &rc, hBrush);
    EndPaint(hWnd, &ps);
}

// What every control answers the same way; false when the message is not one of them.
bool CommonControlMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    HWND hWnd = w.hWnd;
    switch (message) {
        case WM_SETFONT:
            w.hFont = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(hWnd, nullptr, TRUE);
            lResult = 0;
            return true;
        case WM_GETFONT:
            lResult = reinterpret_cast<LRESULT>(w.hFont);
            return true;
        case WM_SETTEXT:
            lResult = DefWindowProcA(hWnd, message, wParam, lParam);
            InvalidateRect(hWnd, nullptr, TRUE);
            return true;
        case WM_ENABLE:
            InvalidateRect(hWnd, nullptr, TRUE);
            lResult = 0;
            return true;
        case WM_ERASEBKGND:
            lResult = 1;  // the background is painted in WM_PAINT
            return true;
        default:
            return false;
    }
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    UINT nType = static_cast<UINT>(w->dwStyle & BS_TYPEMASK);
    LRESULT lResult = 0;
    switch (message) {
        case BM_GETCHECK:
        case BM_GETSTATE:
            return IsCheckable(nType) ? w->nCheck : 0;
        case BM_SETCHECK: {
            if (!IsCheckable(nType)) return 0;
            WPARAM nMax = (nType == BS_3STATE || nType == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED;
            int nCheck = static_cast<int>(wParam > nMax ? nMax : wParam);
            if (nCheck != w->nCheck) {
                w->nCheck = nCheck;
                InvalidateRect(hWnd, nullptr, FALSE);
            }
            return 0;
        }
        case WM_PAINT:
            // Push buttons ask for button colours; check boxes and radio buttons paint like labels.
            PaintControl(hWnd,
                         (nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
            return 0;
        default:
            if (CommonControlMessage(*w, message, wParam, lParam, lResult)) return lResult;
            return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    LRESULT lResult = 0;
    if (message == WM_PAINT) {
        PaintControl(hWnd, WM_CTLCOLORSTATIC);
        return 0;
    }
    if (CommonControlMessage(*w, message, wParam, lParam, lResult)) return lResult;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    LRESULT lResult = 0;
    if (message == WM_PAINT) {
        // A box the user cannot type into asks for label colours.
        bool bStatic = (w->dwStyle & ES_READONLY) || (w->dwStyle & WS_DISABLED);
        PaintControl(hWnd, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        return 0;
    }
    if (CommonControlMessage(*w, message, wParam, lParam, lResult)) return lResult;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace povuser

using namespace povuser;

bool PovHeadlessLastCtlColor(HWND hWndControl, PovHeadlessCtlColor* pOut) {
    Window* w = Find(hWndControl);
    if (w == nullptr || !w->bHasCtlColor) return false;
    if (pOut != nullptr) *pOut = w->lastCtlColor;
    return true;
}
