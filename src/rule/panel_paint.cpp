// Painting: the panel takes the host order panel's background colour, and
// the labels let it show through behind their text.
#include "rule/pov_rule.h"

namespace {
// The host order panel's colour of its background.
constexpr int ORDER_PANEL_BACKGROUND = 4;
}  // namespace

void CduVovidOvir_Pelk_POV::OnPaint() {
    CPaintDC dc(this);
    if (m_pOrderPanel == nullptr) return;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, m_pOrderPanel->GetColor(ORDER_PANEL_BACKGROUND));
}

HBRUSH CduVovidOvir_Pelk_POV::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hBrush = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return hBrush;
}
