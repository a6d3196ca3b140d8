// The controls: windows of the system's own classes, subclassed by CWnd.
#include "wnd.h"

// The style bits in dwStyle decide which kind of button the one window class makes, such as a push
// button, check box or radio button.
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
void CButton::SetCheck(int nCheck) { ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0); }
// 0 is unchecked, 1 checked and 2 the third state of a three-state box.
int CButton::GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("static", lpszText, dwStyle, rect, pParentWnd, nID);
}
