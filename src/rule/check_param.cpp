// The input checks of the panel's two numbers, N (box 4002, the market's
// volume step in lots) and X (box 4003, the percentage of N per slice). The
// first failure stops them: the user is sent to the box to correct.
#include "params/param_numbers.h"
#include "resources/string_ids.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

int CduVovidOvir_Pelk_POV::CheckParam() {
    const CString strStep = ControlText(IDC_EDIT_STEP);
    const CString strPercent = ControlText(IDC_EDIT_PERCENT);
    // Whether a text is a number is the host's decision; without its service
    // nothing is taken for one.
    auto isNumber = [this](const CString& strText) {
        return m_pTradeService != nullptr && m_pTradeService->IsNumberText(strText) != 0;
    };
    auto fieldValueError = [](UINT nFieldID, const CString& strText) {
        CString strMessage;
        strMessage.Format(LoadRes(IDS_ERR_FIELD_VALUE), static_cast<const char*>(LoadRes(nFieldID)),
                          static_cast<const char*>(strText));
        return strMessage;
    };

    if (strStep.IsEmpty()) return RefuseInput(IDC_EDIT_STEP, LoadRes(IDS_ERR_VOL_EMPTY));
    if (!isNumber(strStep)) return RefuseInput(IDC_EDIT_STEP, fieldValueError(IDS_LABEL_MARKET_VOL, strStep));
    if (strPercent.IsEmpty()) return RefuseInput(IDC_EDIT_PERCENT, LoadRes(IDS_ERR_PCT_EMPTY));
    if (!isNumber(strPercent)) return RefuseInput(IDC_EDIT_PERCENT, fieldValueError(IDS_FIELD_QTY_ORDER, strPercent));
    const double fStep = ReadDecimalNumber(strStep);
    const double fPercent = ReadDecimalNumber(strPercent);
    if (fStep < 0 || fPercent < 0) return RefuseInput(IDC_EDIT_PERCENT, LoadRes(IDS_ERR_NEGATIVE));
    // One slice must come to at least one lot.
    if (fPercent * fStep / 100.0 < 1.0) return RefuseInput(IDC_EDIT_PERCENT, LoadRes(IDS_ERR_SLICE_BELOW_1));
    return 1;
}

int CduVovidOvir_Pelk_POV::RefuseInput(UINT nFocusID, const CString& strMessage) {
    CWnd* pBox = GetDlgItem(static_cast<int>(nFocusID));
    if (pBox != nullptr) pBox->SetFocus();
    ShowError(strMessage);
    WriteLog(CString("CduVovidOvir_Pelk_POV::CheckParam") + strMessage);
    return 0;
}
