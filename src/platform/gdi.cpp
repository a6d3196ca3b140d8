// Rectangles, GDI objects, device contexts and the painting cycle.
#include "wnd.h"

CRect::CRect() noexcept : RECT{0, 0, 0, 0} {}
CRect::CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}

// ---------------------------------------------------------- GDI objects

CGdiObject::CGdiObject() noexcept : m_hObject(nullptr) {}
CGdiObject::~CGdiObject() { DeleteObject(); }

// Ownership passes only when this returns TRUE. An object that already holds a handle refuses
// another, so the first is not lost and the caller still has to free the new one.
BOOL CGdiObject::Attach(HGDIOBJ hObject) noexcept {
    if (hObject == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() noexcept {
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() noexcept {
    if (m_hObject == nullptr) return FALSE;
    // Detach clears m_hObject before the system call, so the destructor or a second DeleteObject()
    // cannot pass the same handle again, whatever the call returns.
    return ::DeleteObject(Detach());
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) noexcept {
    if (lpLogFont == nullptr) return FALSE;
    HFONT hFont = ::CreateFontIndirectA(lpLogFont);
    if (hFont == nullptr) return FALSE;
    if (!Attach(hFont)) {  // already holds a font: keep that one, free the new
        ::DeleteObject(hFont);
        return FALSE;
    }
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const noexcept {
    if (m_hObject == nullptr || pLogFont == nullptr) return 0;
    return ::GetObjectA(m_hObject, static_cast<int>(sizeof(LOGFONT)), pLogFont);
}

// ------------------------------------------------------------------ DCs

CDC::CDC() noexcept : m_hDC(nullptr) {}
// Gives no handle back: that is left to whoever obtained the DC, as CPaintDC does with EndPaint.
CDC::~CDC() = default;

BOOL CDC::Attach(HDC hDC) noexcept {
    if (hDC == nullptr || m_hDC != nullptr) return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() noexcept {
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

int CDC::SetBkMode(int nBkMode) noexcept { return m_hDC ? ::SetBkMode(m_hDC, nBkMode) : 0; }

// The fill uses a temporary brush of its own, so the DC's selected brush and background colour
// stay as they were.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) noexcept {
    if (m_hDC == nullptr || lpRect == nullptr) return;
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    if (hBrush == nullptr) return;
    ::FillRect(m_hDC, lpRect, hBrush);
    ::DeleteObject(hBrush);
}

CPaintDC::CPaintDC(CWnd* pWnd) noexcept : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    // m_hDC stays null for a null window or a failed BeginPaint, and the destructor then skips
    // EndPaint, which keeps the two calls paired.
    if (m_hWnd != nullptr) m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    if (m_hDC != nullptr) ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}
