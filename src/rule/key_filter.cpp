// The panel's keyboard filter, reached through the host's ReceiveMsg: the two
// number boxes take only the keys a number is typed with, and Tab moves
// between them (the host's own dialog handling does not see the panel).
#include "plugin/host_boundary.h"
#include "rule/number_filter.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

BOOL CduVovidOvir_Pelk_POV::PreTranslateMessage(MSG* pMsg) {
    return RunHostCall<HostCall::PanelPreTranslateMessage>(FALSE, [&] {
        if (pMsg == nullptr || pMsg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(pMsg);
        return FilterKeyDown(pMsg);
    });
}

BOOL CduVovidOvir_Pelk_POV::FilterKeyDown(MSG* pMsg) {
    const CWnd* pFocus = GetFocus();
    if (pFocus == nullptr) return CWnd::PreTranslateMessage(pMsg);
    const HWND hFocus = pFocus->GetSafeHwnd();
    const UINT nKey = static_cast<UINT>(pMsg->wParam);

    // A panel without its boxes takes no keys at all.
    CWnd* pStep = GetDlgItem(IDC_EDIT_STEP);
    if (pStep == nullptr) return TRUE;
    if (hFocus == pStep->GetSafeHwnd() && nKey != VK_TAB) {
        CString strText;
        pStep->GetWindowText(strText);
        return NumberFilterConsumes(strText, nKey) ? TRUE : CWnd::PreTranslateMessage(pMsg);
    }
    CWnd* pPercent = GetDlgItem(IDC_EDIT_PERCENT);
    if (pPercent == nullptr) return TRUE;
    if (hFocus == pPercent->GetSafeHwnd() && nKey != VK_TAB) {
        CString strText;
        pPercent->GetWindowText(strText);
        return NumberFilterConsumes(strText, nKey) ? TRUE : CWnd::PreTranslateMessage(pMsg);
    }
    if (nKey != VK_TAB) return CWnd::PreTranslateMessage(pMsg);
    return MoveFocusOnTab(hFocus) ? TRUE : CWnd::PreTranslateMessage(pMsg);
}

// Tab from a control of the panel: the next enabled number box after it in
// creation order, wrapping round; at the latest the focused box itself. Shift
// is not looked at, so Shift+Tab goes forward too. False when the focus is
// on none of the panel's controls.
BOOL CduVovidOvir_Pelk_POV::MoveFocusOnTab(HWND hFocus) {
    const INT_PTR nCount = m_arrControlID.GetSize();
    INT_PTR nFocus = -1;
    for (INT_PTR i = 0; i < nCount && nFocus < 0; ++i) {
        const CWnd* pControl = GetDlgItem(static_cast<int>(m_arrControlID[i]));
        if (pControl != nullptr && pControl->GetSafeHwnd() == hFocus) nFocus = i;
    }
    if (nFocus < 0) return FALSE;
    for (INT_PTR nStep = 1; nStep <= nCount; ++nStep) {
        const UINT nID = m_arrControlID[(nFocus + nStep) % nCount];
        if (nID == IDC_CHECK_DIRECT || (nID >= IDC_LABEL_HEADING && nID <= IDC_LABEL_NOTE)) continue;
        CWnd* pBox = GetDlgItem(static_cast<int>(nID));
        if (pBox != nullptr && pBox->IsWindowEnabled()) {
            pBox->SetFocus();
            break;
        }
    }
    return TRUE;
}
