#include "rule/panel_layout.h"

#include <climits>

#include "rule/panel_ids.h"
#include "rule/pov_rule.h"
#include "rule/rule_boundary.h"

namespace {

// Cuts toward zero. A DPI far outside any screen's would take a coordinate
// beyond int; it is held at the int range instead.
int CutTowardZero(double f) {
    if (!(f == f)) return 0;
    if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}

// The scale in single precision, as the panel has always computed it. It is
// rounded through memory: the 32-bit build's x87 unit would otherwise keep the
// quotient in extended precision and lay out differently from the 64-bit one.
// Every product below is then exact in double, so both builds agree.
double ScaleOf(int nDpi) {
    volatile float s = static_cast<float>(nDpi) / 96.0f;
    return static_cast<double>(s);
}

}  // namespace

bool PanelControlRect(UINT nID, int nDpi, PanelRect& rectOut) {
    const double fs = ScaleOf(nDpi);
    const int u = CutTowardZero(15 * fs);
    const int h = CutTowardZero(20 * fs);
    const double du = static_cast<double>(u);
    const double dh = static_cast<double>(h);
    double fLeft = 0.0, fTop = 0.0, fWidth = 0.0, fHeight = 0.0;
    switch (nID) {
        case IDC_CHECK_DIRECT:     fLeft = du;         fTop = dh;               fWidth = 150 * fs; fHeight = du; break;
        case IDC_LABEL_HEADING:    fLeft = du;         fTop = 45 * fs - dh;     fWidth = 150 * fs; fHeight = du; break;
        case IDC_LABEL_MARKET_VOL: fLeft = du;         fTop = 65 * fs - dh;     fWidth = 120 * fs; fHeight = du; break;
        case IDC_EDIT_STEP:        fLeft = 130 * fs;   fTop = 62 * fs - dh;     fWidth = 120 * fs; fHeight = dh; break;
        case IDC_LABEL_LOTS:       fLeft = 260 * fs;   fTop = 65 * fs - dh;     fWidth = 120 * fs; fHeight = du; break;
        case IDC_LABEL_FOLLOW:     fLeft = du;         fTop = 85 * fs - dh;     fWidth = 120 * fs; fHeight = du; break;
        case IDC_EDIT_PERCENT:     fLeft = 130 * fs;   fTop = 82 * fs - dh;     fWidth = 120 * fs; fHeight = dh; break;
        case IDC_LABEL_PCT_ORDER:  fLeft = 260 * fs;   fTop = 85 * fs - dh;     fWidth = 120 * fs; fHeight = du; break;
        case IDC_LABEL_NOTE:       fLeft = du;         fTop = 110 * fs - dh;    fWidth = 380 * fs; fHeight = 15 * du + 5 * fs; break;
        default: return false;
    }
    rectOut.nLeft = CutTowardZero(fLeft);
    rectOut.nTop = CutTowardZero(fTop);
    rectOut.nWidth = CutTowardZero(fWidth);
    rectOut.nHeight = CutTowardZero(fHeight);
    return true;
}

int PanelFontHeight(int nDpi) { return CutTowardZero(ScaleOf(nDpi) * 15.0); }
int CduVovidOvir_Pelk_POV::LayoutControls() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return RuleBoundary(1, [&] { return DoLayoutControls(); });
}

int CduVovidOvir_Pelk_POV::DoLayoutControls() {
    auto place = [this](CWnd* pControl, UINT nID) {
        PanelRect rc;
        if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr || !PanelControlRect(nID, m_nDpi, rc)) return;
        pControl->MoveWindow(rc.nLeft, rc.nTop, rc.nWidth, rc.nHeight, TRUE);
    };
    if (m_pCheck != nullptr) place(&m_pCheck[0], IDC_CHECK_DIRECT);
    if (m_pLabels != nullptr) {
        const UINT arrLabelIds[] = {IDC_LABEL_HEADING, IDC_LABEL_MARKET_VOL, IDC_LABEL_LOTS,
                                    IDC_LABEL_FOLLOW,  IDC_LABEL_PCT_ORDER,  IDC_LABEL_NOTE};
        for (int i = 0; i < 6; ++i) place(&m_pLabels[i], arrLabelIds[i]);
    }
    if (m_pEdits != nullptr) {
        place(&m_pEdits[0], IDC_EDIT_STEP);
        place(&m_pEdits[1], IDC_EDIT_PERCENT);
    }
    return 1;
}
