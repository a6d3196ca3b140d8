// The panel's settings as a parameter string: GetParam writes it from the
// panel (after the input checks), SetParam and ApplyParam load one into it.
#include "params/param_numbers.h"
#include "params/param_string.h"
#include "params/rule_utility.h"
#include "plugin/host_boundary.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

CString CduVovidOvir_Pelk_POV::GetParam(INT64 tNow, CString strTaskID) {
    return RunHostCall<HostCall::DlgGetParam>(CString(), [&] { return DoGetParam(tNow, strTaskID); });
}

CString CduVovidOvir_Pelk_POV::DoGetParam(INT64 tNow, const CString& strTaskID) {
    if (!CheckParam()) return CString();
    int nCheck = 0;
    CWnd* pCheck = GetDlgItem(IDC_CHECK_DIRECT);
    if (pCheck != nullptr) nCheck = static_cast<int>(pCheck->SendMessage(BM_GETCHECK));
    CString strParam;
    // A time without a local form gives no settings: the host sees the empty
    // text, as for input that did not pass the checks.
    if (!WriteParamString(tNow, nCheck, ControlText(IDC_EDIT_STEP), ControlText(IDC_EDIT_PERCENT), strTaskID, strParam))
        return CString();
    return strParam;
}

int CduVovidOvir_Pelk_POV::SetParam(CString strParam) {
    return RunHostCall<HostCall::DlgSetParam>(0, [&] { return DoSetParam(strParam); });
}

int CduVovidOvir_Pelk_POV::DoSetParam(const CString& strParam) {
    if (strParam.IsEmpty()) {
        WriteLog("CduVovidOvir_Pelk_POV::SetParam data empty");
        return 0;
    }
    CStringArray arrValues;
    RuleUtility().ParseParamFields(strParam, arrValues);
    // Not checked here: GetParam checks what the panel holds.
    CWnd* pCheck = GetDlgItem(IDC_CHECK_DIRECT);
    if (pCheck != nullptr)
        pCheck->SendMessage(BM_SETCHECK, static_cast<WPARAM>(ReadDecimalInt(arrValues[PARAM_FIELD_DIRECT])));
    CWnd* pStep = GetDlgItem(IDC_EDIT_STEP);
    if (pStep != nullptr) pStep->SetWindowText(arrValues[PARAM_FIELD_STEP]);
    CWnd* pPercent = GetDlgItem(IDC_EDIT_PERCENT);
    if (pPercent != nullptr) pPercent->SetWindowText(arrValues[PARAM_FIELD_PERCENT]);
    Invalidate(TRUE);
    return 1;
}

int CduVovidOvir_Pelk_POV::ApplyParam(const CString& strParam) {
    // SetParam's work, whatever it found: the host takes any text as applied.
    return RunHostCall<HostCall::RuleApplyParam>(1, [&] {
        DoSetParam(strParam);
        return 1;
    });
}
