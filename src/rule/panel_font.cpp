// The panel font and its DPI: one font for every control, 15 pixels high at
// 96 DPI, rebuilt and the panel laid out again when the host's DPI changes.
#include <cstring>

#include "plugin/host_boundary.h"
#include "rule/panel_layout.h"
#include "rule/pov_rule.h"

namespace {
// 新細明體 in the ANSI code page 950.
const char PANEL_FACE_NAME[] = "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9";
}  // namespace

void CduVovidOvir_Pelk_POV::CreatePanelFont(int nHeight) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_DONTCARE;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(lf.lfFaceName, PANEL_FACE_NAME, sizeof(PANEL_FACE_NAME));
    m_font.CreateFontIndirect(&lf);
}

int CduVovidOvir_Pelk_POV::ApplyFont() {
    return RunHostCall<HostCall::DlgApplyFont>(1, [&] { return DoApplyFont(); });
}

int CduVovidOvir_Pelk_POV::DoApplyFont() {
    const WPARAM wFont = reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font));
    for (INT_PTR i = 0; i < m_arrControlID.GetSize(); ++i) {
        CWnd* pControl = GetDlgItem(static_cast<int>(m_arrControlID[i]));
        if (pControl != nullptr) pControl->SendMessage(WM_SETFONT, wFont, TRUE);
    }
    return 1;
}

int CduVovidOvir_Pelk_POV::SetDpi(int nDpi) {
    return RunHostCall<HostCall::RuleSetDpi>(1, [&] { return DoSetDpi(nDpi); });
}

int CduVovidOvir_Pelk_POV::DoSetDpi(int nDpi) {
    m_nDpi = nDpi;
    m_font.DeleteObject();
    CreatePanelFont(PanelFontHeight(nDpi));
    DoLayoutControls();
    DoApplyFont();
    return 1;
}
