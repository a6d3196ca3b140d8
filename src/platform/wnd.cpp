// CWnd: the handle maps, creation, the window procedure that runs the
// handlers, and destruction. Written over the Win32 calls only; which window
// system answers them is the build's choice.
#include "wnd.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "module_state.h"

namespace {

// A handle map: a plug-in has a few dozen windows, so the entries stay in
// one vector and a look-up walks it. (The standard library's hash table needs
// its compiled part, which the build for Microsoft's rules does not have.)
template <typename TValue>
class CHandleMap {
public:
    using Entry = std::pair<HWND, TValue>;
    using iterator = typename std::vector<Entry>::iterator;

    iterator begin() { return m_arrEntries.begin(); }
    iterator end() { return m_arrEntries.end(); }
    iterator find(HWND hWnd) {
        return std::find_if(m_arrEntries.begin(), m_arrEntries.end(),
                            [hWnd](const Entry& entry) { return entry.first == hWnd; });
    }
    // The handle's value: the one it has, or else value, added.
    TValue& emplace(HWND hWnd, TValue&& value) {
        auto it = find(hWnd);
        if (it != end()) return it->second;
        m_arrEntries.emplace_back(hWnd, std::move(value));
        return m_arrEntries.back().second;
    }
    iterator erase(iterator it) { return m_arrEntries.erase(it); }
    void clear() noexcept { m_arrEntries.clear(); }

private:
    std::vector<Entry> m_arrEntries;
};

struct WndMaps {
    CHandleMap<CWnd*> mapPermanent;
    CHandleMap<std::unique_ptr<CWnd>> mapTemporary;
};

// Built on first use; every CWnd touches it in its constructor, so it outlives
// every window object, static ones included.
WndMaps& Maps() {
    static WndMaps s_maps;
    return s_maps;
}

// The message being handled now (what Default() answers), and the object that
// is creating a window of our class: it becomes the window's permanent object
// at the window's first message. One UI thread: no lock.
MSG g_msgCurrent{};
CWnd* g_pWndInit = nullptr;

class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept : m_msgSaved(g_msgCurrent) {
        g_msgCurrent.hwnd = hWnd;
        g_msgCurrent.message = message;
        g_msgCurrent.wParam = wParam;
        g_msgCurrent.lParam = lParam;
    }
    ~CurrentMessageScope() { g_msgCurrent = m_msgSaved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_msgSaved;
};

// The default class is registered once per module, in the module whose code
// holds its window procedure, and unregistered when the module goes away (the
// system does not do that for a library).
class CDefaultClass {
public:
    bool Ensure(WNDPROC pfnProc) noexcept {
        if (m_bRegistered) return true;
        WNDCLASSA wc{};
        if (::GetClassInfoA(PovThisModuleHandle(), POV_WND_CLASS_NAME, &wc)) {
            m_bRegistered = true;
            return true;
        }
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = pfnProc;
        wc.hInstance = PovThisModuleHandle();
        wc.lpszClassName = POV_WND_CLASS_NAME;
        m_bRegistered = ::RegisterClassA(&wc) != 0;
        return m_bRegistered;
    }
    ~CDefaultClass() {
        if (m_bRegistered) ::UnregisterClassA(POV_WND_CLASS_NAME, PovThisModuleHandle());
    }

private:
    bool m_bRegistered = false;
};
CDefaultClass g_defaultClass;

}  // namespace

CWnd::CWnd() noexcept : m_hWnd(nullptr), m_pfnSuper(nullptr) { Maps(); }

CWnd::~CWnd() {
    if (m_hWnd == nullptr) return;
    if (FromHandlePermanent(m_hWnd) == this) {
        // Still owns a window: take it down (the derived object's handlers are
        // already gone, so only the framework's run).
        HWND hWnd = m_hWnd;
        if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
        if (m_hWnd == hWnd) Detach();
    }
    m_hWnd = nullptr;
}

// ------------------------------------------------------------------- maps

CWnd* CWnd::FromHandlePermanent(HWND hWnd) noexcept {
    if (hWnd == nullptr) return nullptr;
    WndMaps& maps = Maps();
    auto it = maps.mapPermanent.find(hWnd);
    return it == maps.mapPermanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    WndMaps& maps = Maps();
    auto it = maps.mapTemporary.find(hWnd);
    if (it != maps.mapTemporary.end()) {
        it->second->m_hWnd = hWnd;  // a temporary that destroyed its window let go of the handle
        return it->second.get();
    }
    // A new temporary: first drop those whose windows are gone, so the map
    // holds no more objects than there are live windows asked about.
    for (auto at = maps.mapTemporary.begin(); at != maps.mapTemporary.end();) {
        if (!::IsWindow(at->first))
            at = maps.mapTemporary.erase(at);
        else
            ++at;
    }
    std::unique_ptr<CWnd> pTemp(new (std::nothrow) CWnd);
    if (!pTemp) return nullptr;
    pTemp->m_hWnd = hWnd;
    try {
        return maps.mapTemporary.emplace(hWnd, std::move(pTemp)).get();
    } catch (...) {
        return nullptr;
    }
}

void CWnd::DeleteTempMap() noexcept { Maps().mapTemporary.clear(); }

BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr) return FALSE;
    Maps().mapPermanent.emplace(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() noexcept {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        WndMaps& maps = Maps();
        auto it = maps.mapPermanent.find(hWnd);
        if (it != maps.mapPermanent.end() && it->second == this) maps.mapPermanent.erase(it);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::PovWindowProc)));
    // A window of our own class already runs our procedure: its default is the system's.
    m_pfnSuper = pfnOld == &CWnd::PovWindowProc ? nullptr : pfnOld;
    return TRUE;
}

HWND CWnd::UnsubclassWindow() noexcept {
    if (m_hWnd == nullptr) return nullptr;
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &CWnd::PovWindowProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    return Detach();
}

// --------------------------------------------------------------- creation

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* /*pContext*/) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, static_cast<int>(rect.left),
                    static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
                    static_cast<int>(rect.bottom - rect.top), pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd != nullptr) return FALSE;  // one window per object
    LPCSTR pszClass = lpszClassName;
    if (pszClass == nullptr) {
        if (!g_defaultClass.Ensure(&CWnd::PovWindowProc)) return FALSE;
        pszClass = POV_WND_CLASS_NAME;
    }
    CWnd* pPrevInit = g_pWndInit;
    g_pWndInit = this;
    HWND hWnd = ::CreateWindowExA(dwExStyle, pszClass, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                                  nIDorHMenu, PovThisModuleHandle(), lpParam);
    if (g_pWndInit == this) g_pWndInit = pPrevInit;
    if (hWnd == nullptr) {
        // A window that got as far as its first message was destroyed again,
        // and WM_NCDESTROY let go of it; make sure nothing is left either way.
        if (m_hWnd != nullptr && !::IsWindow(m_hWnd)) Detach();
        return FALSE;
    }
    if (m_hWnd == hWnd) return TRUE;  // our class: attached at its first message
    // Another class's window (a control): put our procedure in front of its own.
    bool bAttached = false;
    try {
        bAttached = SubclassWindow(hWnd) != FALSE;
    } catch (...) {
        bAttached = false;
    }
    if (!bAttached) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    HWND hWnd = m_hWnd;
    bool bPermanent = FromHandlePermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A window only attached (not subclassed) sends us no WM_NCDESTROY.
    if (m_hWnd == hWnd && (bResult || !::IsWindow(hWnd))) {
        if (bPermanent)
            Detach();
        else
            m_hWnd = nullptr;
    }
    return bResult;
}

// ---------------------------------------------------- the window procedure

LRESULT CALLBACK CWnd::PovWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr && g_pWndInit != nullptr) {
        // The first message of a window one of our objects is creating.
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        try {
            if (!pWnd->Attach(hWnd)) pWnd = nullptr;
        } catch (...) {
            pWnd = nullptr;
        }
        if (pWnd == nullptr && message == WM_NCCREATE) return FALSE;  // no object: the creation fails
    }
    if (pWnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);

    LRESULT lResult = 0;
    {
        CurrentMessageScope scope(hWnd, message, wParam, lParam);
        try {
            lResult = pWnd->WindowProc(message, wParam, lParam);
        } catch (...) {
            // Stopped here: nothing is thrown through the window system. A
            // window whose creation handler failed is not made.
            lResult = message == WM_CREATE ? -1 : 0;
        }
    }
    if (message == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
        // The window is gone: let go of its handle, whatever the handlers did.
        pWnd->UnsubclassWindow();
        try {
            pWnd->PostNcDestroy();
        } catch (...) {
        }
    }
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return RunHandlers(message, wParam, lParam); }

LRESULT CWnd::RunHandlers(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return static_cast<LRESULT>(OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)));
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            CWnd* pCtl = FromHandle(reinterpret_cast<HWND>(lParam));
            HBRUSH hbr = OnCtlColor(&dc, pCtl, message - WM_CTLCOLORMSGBOX);
            dc.Detach();
            return reinterpret_cast<LRESULT>(hbr);
        }
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NCDESTROY:
            OnNcDestroy();
            return 0;
        default:
            return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(g_msgCurrent.message, g_msgCurrent.wParam, g_msgCurrent.lParam); }

void CWnd::PostNcDestroy() {}

int CWnd::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) { return static_cast<int>(Default()); }
void CWnd::OnPaint() { Default(); }
HBRUSH CWnd::OnCtlColor(CDC* /*pDC*/, CWnd* /*pWnd*/, UINT /*nCtlColor*/) {
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }

// ---------------------------------------------------- pre-translation

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    if (pMsg == nullptr) return FALSE;
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

// ------------------------------------------------------ thin wrappers

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const noexcept { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
BOOL CWnd::EnableWindow(BOOL bEnable) noexcept { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const noexcept { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) noexcept { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const noexcept { return ::IsWindowVisible(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) noexcept {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::Invalidate(BOOL bErase) noexcept { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() noexcept { ::UpdateWindow(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR lpszString) noexcept { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const noexcept {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    if (nLength < 0) nLength = 0;
    char* pBuffer = rString.GetBuffer(nLength);
    pBuffer[0] = 0;
    // The length may overstate the text (it can be counted before conversion):
    // the copy's own end counts.
    ::GetWindowTextA(m_hWnd, pBuffer, nLength + 1);
    rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const noexcept { return ::GetWindowTextLengthA(m_hWnd); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
void CWnd::GetClientRect(LPRECT lpRect) const noexcept { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const noexcept { ::GetWindowRect(m_hWnd, lpRect); }
DWORD CWnd::GetStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw ? 1 : 0);
}
