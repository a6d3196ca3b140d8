#include "rule/panel_layout.h"

#include <climits>

#include "plugin/host_boundary.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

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

// One coordinate of the layout: fS·s + fU·u + fH·h, with u and h the heights
// of a label row and of a box row (the hidden check box's row) at this DPI.
struct LayoutTerm {
    double fS;
    double fU;
    double fH;
};

struct LayoutRow {
    UINT nID;
    LayoutTerm left, top, width, height;
};

// The rows at 96 DPI; every row below the check box is lifted by h.
const LayoutRow kLayout[] = {
    {IDC_CHECK_DIRECT, {0, 1, 0}, {0, 0, 1}, {150, 0, 0}, {0, 1, 0}},
    {IDC_LABEL_HEADING, {0, 1, 0}, {45, 0, -1}, {150, 0, 0}, {0, 1, 0}},
    {IDC_LABEL_MARKET_VOL, {0, 1, 0}, {65, 0, -1}, {120, 0, 0}, {0, 1, 0}},
    {IDC_EDIT_STEP, {130, 0, 0}, {62, 0, -1}, {120, 0, 0}, {0, 0, 1}},
    {IDC_LABEL_LOTS, {260, 0, 0}, {65, 0, -1}, {120, 0, 0}, {0, 1, 0}},
    {IDC_LABEL_FOLLOW, {0, 1, 0}, {85, 0, -1}, {120, 0, 0}, {0, 1, 0}},
    {IDC_EDIT_PERCENT, {130, 0, 0}, {82, 0, -1}, {120, 0, 0}, {0, 0, 1}},
    {IDC_LABEL_PCT_ORDER, {260, 0, 0}, {85, 0, -1}, {120, 0, 0}, {0, 1, 0}},
    {IDC_LABEL_NOTE, {0, 1, 0}, {110, 0, -1}, {380, 0, 0}, {5, 15, 0}},
};

}  // namespace

bool PanelControlRect(UINT nID, int nDpi, PanelRect& rectOut) {
    const double s = ScaleOf(nDpi);
    const double u = static_cast<double>(CutTowardZero(15 * s));
    const double h = static_cast<double>(CutTowardZero(20 * s));
    auto at = [&](const LayoutTerm& t) { return CutTowardZero(t.fS * s + t.fU * u + t.fH * h); };
    for (const LayoutRow& row : kLayout) {
        if (row.nID != nID) continue;
        rectOut.nLeft = at(row.left);
        rectOut.nTop = at(row.top);
        rectOut.nWidth = at(row.width);
        rectOut.nHeight = at(row.height);
        return true;
    }
    return false;
}

int PanelFontHeight(int nDpi) { return CutTowardZero(ScaleOf(nDpi) * 15.0); }

int CduVovidOvir_Pelk_POV::LayoutControls() {
    return RunHostCall<HostCall::DlgLayoutControls>(1, [&] { return DoLayoutControls(); });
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
