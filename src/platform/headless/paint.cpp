// Painting in the headless window system: update regions (kept as their
// bounding rectangle), the paint cycle, and what tests can see of it.
#include <algorithm>

#include "user_state.h"

namespace povuser {

namespace {

// The result also covers ground that neither rectangle did: {0,0,10,10} joined with {20,20,30,30}
// becomes {0,0,30,30}.
void Union(RECT& rcInto, const RECT& rc) {
    rcInto.left = std::min(rcInto.left, rc.left);
    rcInto.top = std::min(rcInto.top, rc.top);
    rcInto.right = std::max(rcInto.right, rc.right);
    rcInto.bottom = std::max(rcInto.bottom, rc.bottom);
}

// An invalidated window takes its children along unless it clips them.
bool IncludesChildren(const Window& w) { return !(w.dwStyle & WS_CLIPCHILDREN); }

// Only state is reset and no message goes out, so the live child list cannot change under the
// loop.
void Validate(HWND hWnd, bool bChildren) {
    Window* w = Find(hWnd);
    if (w == nullptr) return;
    w->bInvalid = false;
    w->bErasePending = false;
    w->rcUpdate = RECT{0, 0, 0, 0};
    if (bChildren)
        for (HWND hKid : w->arrChildren) Validate(hKid, true);
}

void EraseNow(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr || !w->bErasePending) return;
    // Cleared before the message is sent, so a handler that asks for the erase again through
    // GetUpdateRect does not recurse.
    w->bErasePending = false;
    HDC hDC = GetDC(hWnd);
    SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    ReleaseDC(hWnd, hDC);
}

// WM_PAINT for the window if it needs it, then for its children (in z-order).
void PaintNow(HWND hWnd, bool bChildren) {
    Window* w = Find(hWnd);
    if (w == nullptr || !IsWindowVisible(hWnd)) return;
    if (w->bInvalid) SendMessageA(hWnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, which leaves the old pointer dangling;
    // hence the second Find.
    if (!bChildren || (w = Find(hWnd)) == nullptr) return;
    // A copy, because a child's paint handler may add or remove children while the loop runs. A
    // child destroyed meanwhile is dropped by the Find at the top of its own call.
    std::vector<HWND> arrKids = w->arrChildren;
    for (HWND hKid : arrKids) PaintNow(hKid, true);
}

}  // namespace

// Marks the visible part of pRect, or of the whole client area when it is null, and passes the
// overlap on to the children. Nothing is painted here: the flags wait for UpdateWindow or another
// source of WM_PAINT.
void InvalidateWindow(HWND hWnd, const RECT* pRect, bool bErase, bool bChildren) {
    Window* w = Find(hWnd);
    if (w == nullptr) return;
    RECT rcVisible = VisibleClientRect(hWnd);
    if (IsRectEmptyOrNegative(rcVisible)) return;  // hidden or clipped away: nothing to paint
    RECT rcOrigin = ClientRectOnScreen(*w);
    // From screen to client coordinates: a visible left edge of 110 with the client origin at 100
    // becomes 10.
    RECT rcVisibleClient{rcVisible.left - rcOrigin.left, rcVisible.top - rcOrigin.top, rcVisible.right - rcOrigin.left,
                         rcVisible.bottom - rcOrigin.top};
    RECT rc = rcVisibleClient;
    if (pRect != nullptr && !Intersect(rc, *pRect, rcVisibleClient)) return;
    // The old rectangle counts only while the window is invalid. Joining {50,50,60,60} to the zero
    // rectangle left by Validate would stretch it to {0,0,60,60}.
    if (w->bInvalid)
        Union(w->rcUpdate, rc);
    else
        w->rcUpdate = rc;
    w->bInvalid = true;
    // A pending erase is only added to, so a later call without bErase does not cancel an earlier
    // one.
    if (bErase) w->bErasePending = true;
    if (!bChildren) return;
    std::vector<HWND> arrKids = w->arrChildren;
    for (HWND hKid : arrKids) {
        Window* k = Find(hKid);
        if (k == nullptr) continue;
        RECT rcKid{};
        if (!Intersect(rcKid, rc, k->rect)) continue;
        int b = BorderWidth(*k);
        // The child's rect is in this window's client coordinates, so its corner plus border is
        // the origin to subtract. For a child at left 20 with a border of 1, an overlap starting
        // at 30 becomes 9. An overlap on the border itself comes out negative and is clipped in
        // the nested call.
        LONG dx = k->rect.left + b, dy = k->rect.top + b;
        RECT rcInKid{rcKid.left - dx, rcKid.top - dy, rcKid.right - dx, rcKid.bottom - dy};
        InvalidateWindow(hKid, &rcInKid, bErase, true);
    }
}

// A window's rect is already in its parent's client coordinates and needs no conversion. Only the
// parent is marked, not the siblings lying in the same area.
void InvalidateParentArea(const Window& w) {
    if (w.hParent == nullptr) return;
    RECT rc = w.rect;
    InvalidateWindow(w.hParent, &rc, true, false);
}

}  // namespace povuser

using namespace povuser;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (hWnd == nullptr) return TRUE;  // the whole screen: nothing of ours to mark
    Window* w = Find(hWnd);
    if (w == nullptr) return FALSE;
    InvalidateWindow(hWnd, lpRect, bErase != FALSE, IncludesChildren(*w));
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window* w = Find(hWnd);
    if (w == nullptr) return FALSE;
    if (lpRect != nullptr) *lpRect = w->bInvalid ? w->rcUpdate : RECT{0, 0, 0, 0};
    if (!w->bInvalid) return FALSE;
    // The rectangle was copied out before this, since the erase handler may change it or destroy
    // the window. Erasing does not validate: the region stays for WM_PAINT.
    if (bErase) EraseNow(hWnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    if (Find(hWnd) == nullptr) return FALSE;
    PaintNow(hWnd, true);
    return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
    Window* w = Find(hWnd);
    if (w == nullptr || lpPaint == nullptr) return nullptr;
    HDC hDC = CreateWindowDC(hWnd, true);
    if (hDC == nullptr) return nullptr;
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hDC;
    lpPaint->rcPaint = w->bInvalid ? w->rcUpdate : RECT{0, 0, 0, 0};
    // Both the rectangle and this flag must be read before Validate wipes them. Validating ahead
    // of the erase and the painting means that whatever is invalidated during the cycle survives
    // for the next one.
    bool bErase = w->bErasePending;
    Validate(hWnd, false);
    w->arrPaintFills.clear();
    // Set before WM_ERASEBKGND goes out, so the erase falls inside the cycle.
    w->bInPaint = true;
    lpPaint->fErase = FALSE;
    if (bErase) {
        // fErase tells the window the background still needs erasing.
        LRESULT lErased = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
        lpPaint->fErase = lErased ? FALSE : TRUE;
    }
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    Window* w = Find(hWnd);
    // Without an open cycle the last fills are kept; a second EndPaint would otherwise replace
    // them with an empty list. The DC below is released even when the window died while painting.
    if (w != nullptr && w->bInPaint) {
        w->arrLastFills = w->arrPaintFills;
        w->arrPaintFills.clear();
        w->bInPaint = false;
    }
    if (lpPaint != nullptr && lpPaint->hdc != nullptr) DeleteWindowDC(lpPaint->hdc);
    return TRUE;
}

std::vector<PovHeadlessFill> PovHeadlessLastPaintFills(HWND hWnd) {
    Window* w = Find(hWnd);
    return w ? w->arrLastFills : std::vector<PovHeadlessFill>();
}
