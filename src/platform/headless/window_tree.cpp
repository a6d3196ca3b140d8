// The headless window tree: classes, creation and destruction with the
// messages Windows sends, the tree's queries, window data, text, focus,
// enabling, visibility and position.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "user_state.h"

namespace povuser {

namespace {

// Class names compare without regard to case, as on Windows. A null name matches nothing, so
// callers needn't check for it first.
bool SameName(const std::string& a, LPCSTR b) { return b != nullptr && strcasecmp(a.c_str(), b) == 0; }

// Takes the state as an argument because it runs while State() is still initialising its static;
// calling State() from here would re-enter that initialisation.
void AddSystemClasses(UserState& state) {
    const struct {
        const char* pszName;
        WNDPROC pfnProc;
    } arrSystem[] = {{"Button", &ButtonProc}, {"Static", &StaticProc}, {"Edit", &EditProc}};
    for (const auto& sys : arrSystem) {
        WindowClass cls;
        cls.strName = sys.pszName;
        cls.nStyle = CS_DBLCLKS;
        cls.pfnProc = sys.pfnProc;
        // Makes the class visible to all modules in FindClass and keeps UnregisterClassA from
        // removing it.
        cls.bSystem = true;
        state.arrClasses.push_back(cls);
    }
}

// Looks through the module's own classes before the system ones, so a module that registers its
// own "Edit" gets that one. The result points into arrClasses: copy what is needed before sending
// a message, since a handler may register or remove classes.
const WindowClass* FindClass(LPCSTR pszName, HINSTANCE hInstance) {
    UserState& state = State();
    for (const WindowClass& cls : state.arrClasses)
        if (!cls.bSystem && cls.hInstance == hInstance && SameName(cls.strName, pszName)) return &cls;
    for (const WindowClass& cls : state.arrClasses)
        if (cls.bSystem && SameName(cls.strName, pszName)) return &cls;
    return nullptr;
}

HWND NewHandle() {
    UserState& state = State();
    HWND hWnd = reinterpret_cast<HWND>(state.nNextHandle);
    state.nNextHandle += 4;  // never reused: a stale handle stays invalid
    return hWnd;
}

// Takes the handle out of its parent's child list; a top-level window has none, so nothing
// happens. The window itself has to be in the map still, because its parent is read from there.
void Unlink(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr || w->hParent == nullptr) return;
    if (Window* p = Find(w->hParent)) {
        auto& kids = p->arrChildren;
        kids.erase(std::remove(kids.begin(), kids.end(), hWnd), kids.end());
    }
}

// Climbs from hWnd towards the top, so the cost is the depth and not the size of the tree. The
// root counts as inside, and a null hWnd gives false, which lets callers pass an empty focus.
bool InSubtree(HWND hRoot, HWND hWnd) {
    for (HWND h = hWnd; h != nullptr;) {
        if (h == hRoot) return true;
        Window* w = Find(h);
        h = w ? w->hParent : nullptr;
    }
    return false;
}

// WM_DESTROY: the window first, then its children, each before its own children.
void SendDestroy(HWND hWnd) {
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    Window* w = Find(hWnd);
    if (w == nullptr) return;
    // A copy, because a WM_DESTROY handler may destroy siblings and change the list during the
    // loop. The Find in the loop skips those that are already gone.
    std::vector<HWND> arrKids = w->arrChildren;
    for (HWND hKid : arrKids)
        if (Find(hKid) != nullptr) SendDestroy(hKid);
}

// WM_NCDESTROY: the children first; then the window is freed.
void FreeWindow(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr) return;
    // Also set here because children and refused windows don't come through DestroyWindow
    // themselves. A handler of WM_NCDESTROY that calls DestroyWindow then gets FALSE instead of
    // starting a second free.
    w->bDestroying = true;
    std::vector<HWND> arrKids = w->arrChildren;
    for (HWND hKid : arrKids) FreeWindow(hKid);
    // The window is still in the map, so its procedure can use the handle one last time. After
    // this call w is not touched again.
    SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
    UserState& state = State();
    if (state.hFocus == hWnd) state.hFocus = nullptr;
    if (state.hActive == hWnd) state.hActive = nullptr;
    // Has to come before the erase: Unlink finds the parent through the window's own entry.
    Unlink(hWnd);
    ForgetWindowDCs(hWnd);
    // Destroys the Window object itself, which the map owns; pointers obtained from Find dangle
    // from here on.
    state.mapWindows.erase(hWnd);
}

// Every message sent while a window is made or destroyed goes through here:
// a handler may destroy the window (or its parent may, told of it), and then
// nothing of it may be touched. Sends the message to hTo and tells whether
// hWatched still lives.
bool SendAlive(HWND hWatched, HWND hTo, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult = nullptr) {
    // The result is stored even if hWatched died, so a caller must check the returned bool before
    // acting on it.
    const LRESULT lResult = SendMessageA(hTo, message, wParam, lParam);
    if (pResult != nullptr) *pResult = lResult;
    return Find(hWatched) != nullptr;
}
bool SendAlive(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult = nullptr) {
    return SendAlive(hWnd, hWnd, message, wParam, lParam, pResult);
}

// WM_PARENTNOTIFY for a child that is made or destroyed; whether the child
// still lives after it.
bool NotifyParentAlive(HWND hWnd, UINT event) {
    const Window* w = Find(hWnd);
    if (w == nullptr) return false;
    // No notice is due for a top-level window or one that opted out. That answers true, since
    // nothing was sent that could have destroyed it.
    if (!(w->dwStyle & WS_CHILD) || (w->dwExStyle & WS_EX_NOPARENTNOTIFY) || w->hParent == nullptr) return true;
    // The event goes in the low word and the child's id, cut to 16 bits, in the high word:
    // WM_CREATE for id 1001 gives 0x03E90001. The parent receives the message, but the child is
    // the one watched.
    return SendAlive(hWnd, w->hParent, WM_PARENTNOTIFY, MAKEWPARAM(event, w->nId), reinterpret_cast<LPARAM>(hWnd));
}

// The creation of a window, as Windows sends it, once the window is in the
// tree: one step after another while the window lives. A step answers false
// when the window is gone: refused (and freed here) or destroyed by a handler.
struct Creation {
    HWND hWnd;
    // The same copy goes to WM_NCCREATE and WM_CREATE, so a change made by the first handler is
    // seen by the second.
    CREATESTRUCTA cs;
    DWORD dwStyle;  // as asked, WS_VISIBLE included
};

// Zero from WM_NCCREATE refuses the window. Its liveness is checked first, because a handler that
// destroyed the window has left nothing to free.
bool StepNcCreate(Creation& c) {
    LRESULT lResult = 0;
    if (!SendAlive(c.hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&c.cs), &lResult)) return false;
    if (lResult != 0) return true;
    FreeWindow(c.hWnd);
    return false;
}

bool StepNcCalcSize(Creation& c) {
    // Find needs no check, since the previous step answered true only with the window alive. The
    // procedure gets a copy, so its changes are dropped and the client area still comes from
    // BorderWidth.
    RECT rcCalc = Find(c.hWnd)->rect;
    return SendAlive(c.hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rcCalc));
}

// The convention differs from WM_NCCREATE: here 0 means go on and -1 refuses.
bool StepCreate(Creation& c) {
    LRESULT lResult = 0;
    if (!SendAlive(c.hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&c.cs), &lResult)) return false;
    if (lResult != -1) return true;
    FreeWindow(c.hWnd);
    return false;
}

// Reports the client size, not the outer one: a 200 x 100 window with only WS_BORDER is told 198 x
// 98.
bool StepSize(Creation& c) {
    RECT rcClient{};
    GetClientRect(c.hWnd, &rcClient);
    return SendAlive(c.hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.right, rcClient.bottom));
}

// Reports the corner of the client area relative to the parent's client area: a window at (10, 20)
// with a border of 1 is told (11, 21).
bool StepMove(Creation& c) {
    const Window& w = *Find(c.hWnd);
    const int nBorder = BorderWidth(w);
    return SendAlive(c.hWnd, WM_MOVE, 0, MAKELPARAM(w.rect.left + nBorder, w.rect.top + nBorder));
}

bool StepParentNotify(Creation& c) { return NotifyParentAlive(c.hWnd, WM_CREATE); }

// Shown once made, when asked for (WM_SHOWWINDOW).
bool StepShow(Creation& c) {
    // Reads the requested style, since the window was stored without WS_VISIBLE. ShowWindow
    // therefore sees a real change, sends WM_SHOWWINDOW and invalidates the window.
    if (c.dwStyle & WS_VISIBLE) ShowWindow(c.hWnd, SW_SHOW);
    return Find(c.hWnd) != nullptr;
}

// The order is the order of the messages. CreateWindowExA stops at the first false, which is why a
// step may use Find without a check; a new step must likewise answer whether the window still
// lives.
bool (*const kCreationSteps[])(Creation&) = {
    StepNcCreate, StepNcCalcSize, StepCreate, StepSize, StepMove, StepParentNotify, StepShow,
};

// The messages of a move or resize, as SetWindowPos sends them.
void SetPosition(HWND hWnd, int x, int y, int cx, int cy, UINT nFlags) {
    Window* w = Find(hWnd);
    if (w == nullptr) return;
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    // Marks what doesn't change. Going from 100 x 50 to 120 x 50 at the same place sets only
    // SWP_NOMOVE, so the handlers learn that just the size differs.
    if (x == w->rect.left && y == w->rect.top) nFlags |= SWP_NOMOVE;
    if (cx == w->rect.right - w->rect.left && cy == w->rect.bottom - w->rect.top) nFlags |= SWP_NOSIZE;
    WINDOWPOS wp{hWnd, nullptr, x, y, cx, cy, nFlags | SWP_NOZORDER | SWP_NOACTIVATE};
    SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // From here on only wp counts, not the parameters, because the handler may have edited it. It
    // may also have destroyed the window, hence the new lookup.
    w = Find(hWnd);
    if (w == nullptr) return;
    if (!(wp.flags & SWP_NOREDRAW) && !(wp.flags & (SWP_NOMOVE | SWP_NOSIZE))) InvalidateParentArea(*w);
    if (!(wp.flags & SWP_NOMOVE)) {
        // Right and bottom shift by the distance before left and top are overwritten, which keeps
        // the size: {10, 20, 110, 70} moved to x = 30 gets right 130, then left 30.
        w->rect.right += wp.x - w->rect.left;
        w->rect.bottom += wp.y - w->rect.top;
        w->rect.left = wp.x;
        w->rect.top = wp.y;
    }
    if (!(wp.flags & SWP_NOSIZE)) {
        w->rect.right = w->rect.left + wp.cx;
        w->rect.bottom = w->rect.top + wp.cy;
    }
    if (!(wp.flags & SWP_NOREDRAW) && (wp.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        InvalidateWindow(hWnd, nullptr, true, true);
    // Sent after the rectangle is updated, so a handler that asks for the position or size gets
    // the new values.
    SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

}  // namespace

// The initialiser runs once, on the first call, so the system classes are in place before any
// lookup.
UserState& State() {
    static UserState* s_pState = [] {
        auto* p = new UserState;  // lives as long as the process: windows may outlive static objects
        AddSystemClasses(*p);
        return p;
    }();
    return *s_pState;
}

// Serves as the test for a live window: null or an unknown handle gives null. The pointer is good
// only until a message is sent, as a handler may destroy the window; look the handle up again
// afterwards.
Window* Find(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    UserState& state = State();
    auto it = state.mapWindows.find(hWnd);
    return it == state.mapWindows.end() ? nullptr : it->second.get();
}

// Width on one side, with the styles adding up: WS_EX_CLIENTEDGE with WS_BORDER gives 3.
// Overlapped windows get at least 1 at creation, because the WS_CAPTION added there contains
// WS_BORDER.
int BorderWidth(const Window& w) {
    int n = 0;
    if (w.dwExStyle & WS_EX_CLIENTEDGE) n += 2;
    if (w.dwExStyle & WS_EX_STATICEDGE) n += 1;
    if (w.dwStyle & WS_BORDER) n += 1;
    return n;
}

// Positions are relative to the parent's client area, so each ancestor adds its position and its
// border. A borderless child at (10, 20) in a top-level window at (100, 100) with a border of 1
// starts at (111, 121). The result isn't clipped by the ancestors.
RECT ClientRectOnScreen(const Window& w) {
    LONG x = w.rect.left, y = w.rect.top;
    for (HWND h = w.hParent; h != nullptr;) {
        Window* p = Find(h);
        if (p == nullptr) break;
        int b = BorderWidth(*p);
        x += p->rect.left + b;
        y += p->rect.top + b;
        h = p->hParent;
    }
    const LONG b = BorderWidth(w);
    // A window smaller than its two borders gets an empty client area, not a negative one: width 4
    // with a border of 3 would give -2 and becomes 0.
    LONG cx = std::max<LONG>(0, w.rect.right - w.rect.left - 2 * b);
    LONG cy = std::max<LONG>(0, w.rect.bottom - w.rect.top - 2 * b);
    return RECT{x + b, y + b, x + b + cx, y + b + cy};
}

// The output may be the same object as an input, as in VisibleClientRect, because each edge is
// computed from that same edge alone. Rectangles that merely touch don't overlap; the result is
// then all zeros.
bool Intersect(RECT& rcOut, const RECT& a, const RECT& b) {
    rcOut.left = std::max(a.left, b.left);
    rcOut.top = std::max(a.top, b.top);
    rcOut.right = std::min(a.right, b.right);
    rcOut.bottom = std::min(a.bottom, b.bottom);
    if (IsRectEmptyOrNegative(rcOut)) {
        rcOut = RECT{0, 0, 0, 0};
        return false;
    }
    return true;
}

bool IsRectEmptyOrNegative(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// Clips the client area by the client area of each ancestor in turn. Siblings and children lying
// over the window are not subtracted.
RECT VisibleClientRect(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr || !IsWindowVisible(hWnd)) return RECT{0, 0, 0, 0};
    RECT rc = ClientRectOnScreen(*w);
    for (HWND h = w->hParent; h != nullptr;) {
        Window* p = Find(h);
        if (p == nullptr) break;
        if (!Intersect(rc, rc, ClientRectOnScreen(*p))) return rc;
        h = p->hParent;
    }
    return rc;
}

}  // namespace povuser

using namespace povuser;

// ----------------------------------------------------------------- classes

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr || lpWndClass->lpfnWndProc == nullptr) return 0;
    UserState& state = State();
    // A name must be unique within its module only. System classes are skipped, so a module may
    // register a name such as "Button" for itself.
    for (const WindowClass& cls : state.arrClasses)
        if (!cls.bSystem && cls.hInstance == lpWndClass->hInstance && SameName(cls.strName, lpWndClass->lpszClassName))
            return 0;  // already registered by this module
    WindowClass cls;
    cls.strName = lpWndClass->lpszClassName;
    cls.nStyle = lpWndClass->style;
    cls.pfnProc = lpWndClass->lpfnWndProc;
    cls.hInstance = lpWndClass->hInstance;
    cls.hbrBackground = lpWndClass->hbrBackground;
    state.arrClasses.push_back(cls);
    // Non-zero on success, counted after the insertion: with the three system classes present, the
    // first registered class gives 0xC004.
    return static_cast<ATOM>(0xC000 + state.arrClasses.size());
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    UserState& state = State();
    auto it = std::find_if(state.arrClasses.begin(), state.arrClasses.end(), [&](const WindowClass& cls) {
        return !cls.bSystem && cls.hInstance == hInstance && SameName(cls.strName, lpClassName);
    });
    if (it == state.arrClasses.end()) return FALSE;
    // Compares the instance copied from the class at creation, not the window's hInstance, which
    // SetWindowLongPtrA can change.
    for (const auto& entry : state.mapWindows)  // a class with windows stays
        if (entry.second->hClassInstance == hInstance && SameName(entry.second->strClass, lpClassName)) return FALSE;
    state.arrClasses.erase(it);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASSA* lpWndClass) {
    const WindowClass* cls = FindClass(lpClassName, hInstance);
    if (cls == nullptr || lpWndClass == nullptr) return FALSE;
    if (!cls->bSystem && cls->hInstance != hInstance) return FALSE;
    *lpWndClass = WNDCLASSA{};
    lpWndClass->style = cls->nStyle;
    lpWndClass->lpfnWndProc = cls->pfnProc;
    lpWndClass->hInstance = cls->hInstance;
    lpWndClass->hbrBackground = cls->hbrBackground;
    // Hands back the caller's own pointer, so the name in the result lasts only as long as that
    // string.
    lpWndClass->lpszClassName = lpClassName;
    return TRUE;
}

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    Window* w = Find(hWnd);
    if (w == nullptr || lpClassName == nullptr || nMaxCount <= 0) return 0;
    // Leaves room for the terminator: "Button" with nMaxCount 4 yields "But" and returns 3.
    int n = std::min<int>(static_cast<int>(w->strClass.size()), nMaxCount - 1);
    std::memcpy(lpClassName, w->strClass.data(), static_cast<size_t>(n));
    lpClassName[n] = 0;
    return n;
}

// ------------------------------------------------------ creation, destruction

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    // The class is copied into the window before any message goes out. The window is then entered
    // in the map and in its parent's list, and only after that do the creation steps run.
    const WindowClass* cls = FindClass(lpClassName, hInstance);
    if (cls == nullptr) return nullptr;
    bool bChild = (dwStyle & WS_CHILD) != 0;
    if (bChild && Find(hWndParent) == nullptr) return nullptr;  // a child needs a live parent
    if (!bChild && hWndParent != nullptr && Find(hWndParent) == nullptr) return nullptr;
    // The default in X decides for both coordinates and Y is ignored; the width below does the
    // same for the height.
    if (X == CW_USEDEFAULT) X = Y = 0;
    if (nWidth == CW_USEDEFAULT) {
        nWidth = bChild ? 0 : 640;
        nHeight = bChild ? 0 : 480;
    }

    auto pWindow = std::make_unique<Window>();
    Window& w = *pWindow;
    w.hWnd = NewHandle();
    w.strClass = cls->strName;
    w.hClassInstance = cls->hInstance;
    w.hbrClassBackground = cls->hbrBackground;
    w.pfnProc = cls->pfnProc;
    w.dwStyle = dwStyle & ~static_cast<DWORD>(WS_VISIBLE);  // shown after WM_CREATE
    if (!(dwStyle & (WS_CHILD | WS_POPUP))) w.dwStyle |= WS_CAPTION | WS_CLIPSIBLINGS;
    w.dwExStyle = dwExStyle;
    // For a child the menu argument carries the control id, which GetDlgItem searches for.
    w.nId = bChild ? static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(hMenu)) : 0;
    w.hInstance = hInstance;
    w.rect = RECT{X, Y, X + std::max(0, nWidth), Y + std::max(0, nHeight)};
    // The handle given becomes either the parent or the owner, not both. Coordinates, clipping and
    // visibility follow the parent; an owner matters when it is destroyed, since its owned windows
    // go too.
    w.hParent = bChild ? hWndParent : nullptr;
    w.hOwner = bChild ? nullptr : hWndParent;
    HWND hWnd = w.hWnd;
    UserState& state = State();
    // The window must be findable before the first message, as the handlers and the steps look it
    // up by handle. Moving the pointer doesn't move the object, so hWnd and the map entry now
    // stand for it.
    state.mapWindows.emplace(hWnd, std::move(pWindow));
    if (bChild) {
        auto& kids = Find(hWndParent)->arrChildren;
        // New children go to the front, so walks over the list meet the newest first.
        kids.insert(kids.begin(), hWnd);
    }

    Creation c{hWnd, CREATESTRUCTA{}, dwStyle};
    c.cs.lpCreateParams = lpParam;
    c.cs.hInstance = hInstance;
    c.cs.hMenu = hMenu;
    c.cs.hwndParent = hWndParent;
    // Size and position after defaults are resolved: a top-level window created with CW_USEDEFAULT
    // sees 640 x 480 here.
    c.cs.cy = nHeight;
    c.cs.cx = nWidth;
    c.cs.y = Y;
    c.cs.x = X;
    c.cs.style = static_cast<LONG>(dwStyle);
    c.cs.lpszName = lpWindowName;
    c.cs.lpszClass = lpClassName;
    c.cs.dwExStyle = dwExStyle;
    for (auto step : kCreationSteps)
        if (!step(c)) return nullptr;
    return hWnd;
}

// Tells the parent, hides the window, destroys the owned windows, sends WM_DESTROY down the tree,
// then frees it from the leaves up. The flag set at the start makes a nested call from a handler
// return FALSE. If a handler takes the window away early, the answer is still TRUE.
BOOL DestroyWindow(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr || w->bDestroying) return FALSE;
    w->bDestroying = true;
    const bool bChild = (w->dwStyle & WS_CHILD) != 0;
    // The parent's handler may destroy the parent, and this window with it.
    if (!NotifyParentAlive(hWnd, WM_DESTROY)) return TRUE;
    w = Find(hWnd);
    if (w->dwStyle & WS_VISIBLE) {
        if (bChild) {
            ShowWindow(hWnd, SW_HIDE);  // a child is told (WM_SHOWWINDOW) and gives the focus to its parent
            if (Find(hWnd) == nullptr) return TRUE;
        } else {
            InvalidateParentArea(*w);
            w->dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
        }
    }
    // Top-level windows it owns go with it.
    std::vector<HWND> arrOwned;
    // Collected first because destroying a window erases it from the map being walked. One that
    // disappears meanwhile is harmless: DestroyWindow returns FALSE for an unknown handle.
    for (const auto& entry : State().mapWindows)
        if (entry.second->hOwner == hWnd) arrOwned.push_back(entry.first);
    for (HWND hOwned : arrOwned) DestroyWindow(hOwned);
    SendDestroy(hWnd);
    UserState& state = State();
    // Has to run before FreeWindow, since InSubtree climbs through parents that are about to leave
    // the map.
    if (InSubtree(hWnd, state.hFocus)) state.hFocus = nullptr;
    FreeWindow(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }

// A popup answers with its owner. An overlapped window answers null even if it has one.
HWND GetParent(HWND hWnd) {
    Window* w = Find(hWnd);
    if (w == nullptr) return nullptr;
    if (w->dwStyle & WS_CHILD) return w->hParent;
    if (w->dwStyle & WS_POPUP) return w->hOwner;
    return nullptr;
}

// Follows parents and not owners, unlike GetParent. The root of a top-level window is the window
// itself, and other flags give null.
HWND GetAncestor(HWND hWnd, UINT gaFlags) {
    Window* w = Find(hWnd);
    if (w == nullptr) return nullptr;
    if (gaFlags == GA_PARENT) return w->hParent;
    if (gaFlags == GA_ROOT) {
        while (w->hParent != nullptr) {
            Window* p = Find(w->hParent);
            if (p == nullptr) break;
            w = p;
        }
        return w->hWnd;
    }
    return nullptr;
}

// Searches direct children only. If two share an id, the one created last wins.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = Find(hDlg);
    if (w == nullptr) return nullptr;
    for (HWND hKid : w->arrChildren) {
        Window* k = Find(hKid);
        if (k != nullptr && static_cast<int>(k->nId) == nIDDlgItem) return hKid;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* w = Find(hWnd);
    return w ? static_cast<int>(w->nId) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    switch (nIndex) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->dwStyle);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->dwExStyle);
        case GWLP_ID:
            return w->nId;
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->pfnProc);
        case GWLP_USERDATA:
            return w->nUserData;
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->hInstance);
        case GWLP_HWNDPARENT:
            // At most one of the two is set, so a child gives its parent and a top-level window
            // its owner or null.
            return reinterpret_cast<LONG_PTR>(w->hParent ? w->hParent : w->hOwner);
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    Window* w = Find(hWnd);
    if (w == nullptr) return 0;
    // Read before the change, as the old value is the result. For a procedure, this is what a
    // subclass keeps in order to pass messages on.
    LONG_PTR nOld = GetWindowLongPtrA(hWnd, nIndex);
    switch (nIndex) {
        case GWL_STYLE:
            // The visibility and enabled bits follow, as they do on Windows when set this way.
            w->dwStyle = static_cast<DWORD>(dwNewLong);
            break;
        case GWL_EXSTYLE:
            w->dwExStyle = static_cast<DWORD>(dwNewLong);
            break;
        case GWLP_ID:
            w->nId = dwNewLong;
            break;
        case GWLP_WNDPROC:
            // A null procedure is refused and the present one stays, since the next message would
            // call it.
            if (dwNewLong == 0) return 0;
            w->pfnProc = reinterpret_cast<WNDPROC>(dwNewLong);
            break;
        case GWLP_USERDATA:
            w->nUserData = dwNewLong;
            break;
        case GWLP_HINSTANCE:
            w->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong);
            break;
        // GWLP_HWNDPARENT can be read but not set: it ends here, with the tree unchanged.
        default:
            return 0;
    }
    return nOld;
}

LONG GetWindowLongA(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtrA(hWnd, nIndex)); }
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<LONG>(SetWindowLongPtrA(hWnd, nIndex, dwNewLong));
}

// ------------------------------------------------------------------- state

HWND SetFocus(HWND hWnd) {
    UserState& state = State();
    HWND hPrev = state.hFocus;
    if (hWnd == nullptr) {
        // The state changes before the message is sent, so a handler that calls GetFocus already
        // sees the new situation.
        state.hFocus = nullptr;
        if (hPrev != nullptr) SendMessageA(hPrev, WM_KILLFOCUS, 0, 0);
        return hPrev;
    }
    Window* w = Find(hWnd);
    if (w == nullptr) return nullptr;
    if (hWnd == hPrev) return hPrev;
    // A disabled window, or one inside a disabled window, cannot take the focus.
    for (Window* a = w; a != nullptr; a = a->hParent ? Find(a->hParent) : nullptr)
        if (a->dwStyle & WS_DISABLED) return nullptr;
    // Focus inside a tree makes its top-level window the active one.
    state.hActive = GetAncestor(hWnd, GA_ROOT);
    state.hFocus = hWnd;
    if (hPrev != nullptr && Find(hPrev) != nullptr)
        SendMessageA(hPrev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The handler of WM_KILLFOCUS may have moved the focus on or destroyed this window; in either
    // case WM_SETFOCUS would be false news.
    if (State().hFocus == hWnd && Find(hWnd) != nullptr)
        SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hPrev), 0);
    return hPrev;
}

HWND GetFocus(void) { return State().hFocus; }
HWND GetActiveWindow(void) { return State().hActive; }

// The result tells whether the window was disabled before, not whether the call worked. No message
// is sent if the state already matches.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = Find(hWnd);
    if (w == nullptr) return FALSE;
    BOOL bWasDisabled = (w->dwStyle & WS_DISABLED) ? TRUE : FALSE;
    if (bEnable && bWasDisabled) {
        w->dwStyle &= ~static_cast<DWORD>(WS_DISABLED);
        SendMessageA(hWnd, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !bWasDisabled) {
        SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
        if ((w = Find(hWnd)) == nullptr) return bWasDisabled;
        w->dwStyle |= WS_DISABLED;
        if (State().hFocus == hWnd) SetFocus(nullptr);  // a disabled window cannot keep the focus
        SendMessageA(hWnd, WM_ENABLE, FALSE, 0);
    }
    return bWasDisabled;
}

// Looks at the window's own bit only; SetFocus checks the ancestors as well.
BOOL IsWindowEnabled(HWND hWnd) {
    Window* w = Find(hWnd);
    return w != nullptr && !(w->dwStyle & WS_DISABLED);
}

// Works on the window's own bit, so a child can be marked visible inside a hidden parent. The
// result is the earlier state, and any command but SW_HIDE shows the window.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = Find(hWnd);
    if (w == nullptr) return FALSE;
    BOOL bWasVisible = (w->dwStyle & WS_VISIBLE) ? TRUE : FALSE;
    bool bShow = nCmdShow != SW_HIDE;
    if (bShow == static_cast<bool>(bWasVisible)) return bWasVisible;
    // Sent before the bit changes, so a handler still finds the old state in the style.
    SendMessageA(hWnd, WM_SHOWWINDOW, bShow ? TRUE : FALSE, 0);
    if ((w = Find(hWnd)) == nullptr) return bWasVisible;
    if (bShow) {
        w->dwStyle |= WS_VISIBLE;
        InvalidateWindow(hWnd, nullptr, true, true);
    } else {
        InvalidateParentArea(*w);
        w->dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
        UserState& state = State();
        // A hidden child hands the focus to its parent.
        if ((w->dwStyle & WS_CHILD) && state.hFocus != nullptr && InSubtree(hWnd, state.hFocus)) SetFocus(w->hParent);
    }
    return bWasVisible;
}

// True only if the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hWnd) {
    for (Window* w = Find(hWnd); w != nullptr; w = w->hParent ? Find(w->hParent) : nullptr) {
        if (!(w->dwStyle & WS_VISIBLE)) return FALSE;
        if (w->hParent == nullptr) return TRUE;
    }
    return FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    if (Find(hWnd) == nullptr) return FALSE;
    SetPosition(hWnd, X, Y, nWidth, nHeight, bRepaint ? 0 : SWP_NOREDRAW);
    return TRUE;
}

// Adds the border back to the client corner but takes the size from the stored rectangle. The
// client size won't do, as it stops at zero: a window 4 wide with a border of 3 must still report
// 4.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Find(hWnd);
    if (w == nullptr || lpRect == nullptr) return FALSE;
    RECT rcClient = ClientRectOnScreen(*w);
    int b = BorderWidth(*w);
    *lpRect = RECT{rcClient.left - b, rcClient.top - b, rcClient.left - b + (w->rect.right - w->rect.left),
                   rcClient.top - b + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Find(hWnd);
    if (w == nullptr || lpRect == nullptr) return FALSE;
    RECT rc = ClientRectOnScreen(*w);
    *lpRect = RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    return TRUE;
}

// Goes through the window procedure, so a class or subclass can store or refuse the text its own
// way.
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (Find(hWnd) == nullptr) return FALSE;
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0) return 0;
    // Leaves a valid empty string for the caller even when the window doesn't exist.
    lpString[0] = 0;
    if (Find(hWnd) == nullptr) return 0;
    return static_cast<int>(
        SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthA(HWND hWnd) {
    if (Find(hWnd) == nullptr) return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// ------------------------------------------------------------- inspection

int PovHeadlessWindowCount() { return static_cast<int>(State().mapWindows.size()); }

void PovHeadlessDestroyAllWindows() {
    // Starts the search anew after each window, because DestroyWindow changes the map and may take
    // owned windows along. Those already being destroyed are skipped: DestroyWindow would refuse
    // them, and the loop would not end.
    for (;;) {
        HWND hTop = nullptr;
        for (const auto& entry : State().mapWindows)
            if (entry.second->hParent == nullptr && !entry.second->bDestroying) {
                hTop = entry.first;
                break;
            }
        if (hTop == nullptr) break;
        DestroyWindow(hTop);
    }
    State().hFocus = nullptr;
    State().hActive = nullptr;
}
