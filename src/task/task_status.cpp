// The task's status record: loading the settings and the progress from the
// parameter string, the host's display row, and the status parameter string
// that carries the progress across a restart of the host.
#include <algorithm>
#include <ctime>

#include "params/param_string.h"
#include "plugin/host_boundary.h"
#include "resources/string_ids.h"
#include "task/pov_task.h"
#include "task/state_text.h"
#include "task/status_section.h"
#include "task/task_numbers.h"

void CduVovidOvir_Pelk_POVCheckPrice::SetTaskData(CString strParam, CHostTradeData* pData, INT64 tNow) {
    RunHostCall<HostCall::TaskSetTaskData>([&] {
        if (pData == nullptr) return;
        try {
            m_status.m_strParam = strParam;
            pData->GetTradeText(m_status.m_strTradeText);
            DoCopySettingData(pData);
        } catch (...) {
            // Memory ran out before the string was read: nothing of it is.
            RefuseParamString(nullptr, true, "the parameter string could not be read whole");
            return;
        }
        DoLoadParam(m_status.m_strParam, nullptr, true);
        // An F01 that is no valid local time keeps the start time as it was:
        // it is only shown and written back.
        INT64 tStart = 0;
        const CStringArray& arrParam = m_sources.Params();
        if (arrParam.GetSize() > PARAM_FIELD_START && ReadParamTime(arrParam.GetAt(PARAM_FIELD_START), tStart))
            m_status.m_tStart = tStart;
    });
}

int CduVovidOvir_Pelk_POVCheckPrice::LoadParam(CString strParam, CStringArray* pValues) {
    return RunHostCall<HostCall::TaskLoadParam>(1, [&] { return DoLoadParam(strParam, pValues, false); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoLoadParam(const CString& strParam, CStringArray* pValues, bool bTaskValues) {
    try {
        CStringArray arrValues;
        m_utility.ParseParamFields(strParam, pValues ? *pValues : arrValues);
        // The orders below are sized from the new values.
        if (bTaskValues) m_sources.SetParams(pValues ? *pValues : arrValues);
        // A string read afresh: what a refusal kept back is this one's to say.
        if (!HasProgress()) m_bParamRefused = false;
        const pov_task::StatusSectionText eText = pov_task::CheckStatusSectionText(strParam);
        if (eText == pov_task::StatusSectionText::None) {
            // A fresh order: whatever was pending goes.
            DoCancelOrder(CString());
            return 1;
        }
        CStringArray arrItems;
        m_utility.ParseStatusItems(strParam, arrItems);
        RestoreResult eResult = RestoreResult::Damaged;
        // A task that has handed over orders keeps its own count whatever the
        // string says (RestoreFromItems says so in the log).
        if (HasProgress() || eText == pov_task::StatusSectionText::Whole) eResult = RestoreFromItems(arrItems);
        if (eResult == RestoreResult::Live) return 1;
        // A section whose items do not say what went out is as damaged as
        // one that is cut.
        if (eResult == RestoreResult::Refused && arrItems.GetSize() < 2) eResult = RestoreResult::Damaged;
        if (eResult == RestoreResult::Damaged)
            RefuseParamString(pValues, bTaskValues, "the status section cannot say what was sent");
        else if (eResult == RestoreResult::Refused)
            DoCancelOrder(CString());
    } catch (...) {
        RefuseParamString(pValues, bTaskValues, "the parameter string could not be read whole");
    }
    return 1;
}

void CduVovidOvir_Pelk_POVCheckPrice::RefuseParamString(CStringArray* pValues, bool bTaskValues,
                                                        const char* pszWhy) noexcept {
    // Settings read without the progress (memory ran out part-way) would
    // trade the order again from its start. A task that could not read its
    // string whole keeps none of it: no settings (no record is examined), no
    // rebuilt order, and the error-order state for the host to show.
    if (pValues) pValues->RemoveAll();
    if (bTaskValues) m_sources.ClearParams();
    DoClearOrders();
    m_lots.m_nLotsDispatched = m_status.m_nSentQty + m_lots.m_nWrittenOff;
    m_bParamRefused = true;
    m_bOfferDue = false;
    m_status.m_nState = TASK_ERROR_ORDER;
    try {
        WriteTaskLine(2, " CduVovidOvir_Pelk_POVCheckPrice::SetTaskData - %s: no order is made", pszWhy);
    } catch (...) {
    }
}

int CduVovidOvir_Pelk_POVCheckPrice::GetTaskRow(TaskRow* pRow) {
    return RunHostCall<HostCall::TaskGetTaskRow>(0, [&] { return DoGetTaskRow(pRow); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoGetTaskRow(TaskRow* pRow) {
    if (pRow == nullptr || Settings() == nullptr) return 0;
    TaskStatus& status = m_status;
    const TradeData& d = *Settings();
    if (status.m_bTextsReady == 0) {
        // The display texts are built once; later settings do not change them.
        status.m_strAccount = d.m_strAccUI;
        status.m_strSymbolName = DoGetSymbolName(d.m_strProdID);
        status.m_strRuleName = LoadRes(IDS_RULE_NAME);
        status.m_strSendMode = LoadRes(IsDirectMode() ? IDS_MODE_DIRECT : IDS_MODE_PROMPT);
        if (d.m_eWPT == 1)
            status.m_strChaseTicks.Format("%d", d.m_nSpread);
        else
            status.m_strChaseTicks = "--";
        status.m_bTextsReady = 1;
        status.m_strNextQty = "--";
        const int nUnit = LotUnit();
        status.m_strProducts = DoGetSymbolName(d.m_strProdID);
        status.m_strOrderText = DoGetOrderText(d.m_strProdID, d.m_eType, d.m_eBS, d.m_eCond, d.m_eOT, d.m_ePT,
                                               TotalLotsOf(nUnit), d.m_eOffset);
        // The second line shows X % of N as the panel computes it, 0 included,
        // or the slice used where that does not fit an int.
        const int nShownSlice = ShownSliceLots(TotalLotsOf(nUnit));
        status.m_strCondText.Format(LoadRes(IDS_COND_TEXT), LoadRes(IDS_LABEL_MARKET_VOL).GetString(),
                                    ParamCopies().StepShown(), LoadRes(IDS_LABEL_FOLLOW).GetString(), nShownSlice,
                                    LoadRes(IDS_LABEL_LOTS).GetString());
    }
    pRow->m_strRuleID = m_sources.RuleId();
    pRow->m_strTaskID = m_sources.TaskId();
    pRow->m_nState = status.m_nState;
    pRow->m_strStateText = pov_task::StateText(status.m_nState);
    pRow->m_strAccUI = d.m_strAccUI;
    pRow->m_strTradeID = d.m_strTradeID;
    pRow->m_tStart = status.m_tStart;
    pRow->m_strSymbolName = status.m_strSymbolName;
    pRow->m_strRuleName = status.m_strRuleName;
    pRow->m_strCondText = status.m_strCondText;
    pRow->m_strSendMode = status.m_strSendMode;
    pRow->m_strProducts = status.m_strProducts;
    pRow->m_strOrderText = status.m_strOrderText;
    pRow->m_strChaseTicks = status.m_strChaseTicks;
    pRow->m_strNextQty = "--";
    pRow->m_nSentQty = status.m_nSentQty;
    pRow->m_strProdID = d.m_strProdID;
    pRow->m_strProdID2 = d.m_strProdID2;
    pRow->m_strTradeText = status.m_strTradeText;
    pRow->m_strStatusParam = StatusParamString();
    pRow->m_eType = d.m_eType;
    return 1;
}

CString CduVovidOvir_Pelk_POVCheckPrice::StatusTimeItem() const {
    // The time the next order was meant to go: start + interval x orders sent.
    // Empty when it has no local form.
    const INT64 t =
        m_status.m_tStart + static_cast<INT64>(Settings()->m_nInterval) * static_cast<INT64>(m_status.m_nSentCount);
    std::tm tm{};
    char szTime[64] = {0};
    if (!pov::LocalTime64(t, &tm) || std::strftime(szTime, sizeof szTime, "%Y/%m/%d_%H:%M:%S", &tm) == 0)
        return CString();
    return CString(szTime);
}

CString CduVovidOvir_Pelk_POVCheckPrice::StatusParamString() const {
    // Hosts keep these strings with their orders: the layout never changes.
    // Any earlier status section is replaced.
    const CString& strParam = m_status.m_strParam;
    // A refused string goes back as it came: a fresh section in its place
    // would read as nothing sent.
    if (m_bParamRefused) return strParam;
    const int nStatus = strParam.Find("_#F06");
    const CString strHead = nStatus >= 0 ? strParam.Left(nStatus) : strParam;
    CString strOut;
    strOut.Format("%s_#F%02d=", strHead.GetString(), PARAM_FIELD_STATUS);
    pov_task::AppendSentCount(strOut, m_status.m_nSentCount);
    strOut.AppendFormat("%s,", StatusTimeItem().GetString());
    CStatusRecord record;
    const int nUnit = LotUnit();
    record.nSentUnits = m_lots.m_nSentUnits;
    record.nWrittenOffUnits = static_cast<long long>(m_lots.m_nWrittenOff) * (nUnit > 0 ? nUnit : 1);
    if (m_lots.m_bEnded && Settings() != nullptr)
        record.nWrittenOffUnits = std::max(record.nWrittenOffUnits, Settings()->m_nVol - m_lots.m_nSentUnits);
    record.nLotUnit = nUnit > 0 ? nUnit : 1;
    char* pAnswers = record.strAnswers.GetBuffer(static_cast<int>(m_arrOrder.GetSize()));
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
        const CVoreviOrder* pOrder = m_arrOrder.GetAt(i);
        strOut.AppendFormat("%d,%.4f,", pOrder->m_nQty, pOrder->m_fPrice);
        pAnswers[i] = IsAwaiting(pOrder) ? 'n' : 'y';
    }
    record.strAnswers.ReleaseBuffer(static_cast<int>(m_arrOrder.GetSize()));
    // Behind the pairs, where a reader of pairs does not look.
    pov_task::AppendStatusRecord(strOut, record);
    return strOut;
}

void CduVovidOvir_Pelk_POVCheckPrice::GetTaskStatus(TaskStatus* pStatus) {
    RunHostCall<HostCall::TaskGetTaskStatus>([&] {
        if (pStatus == nullptr) return;
        *pStatus = m_status;
        pStatus->m_strRuleID = m_sources.RuleId();
        pStatus->m_strTaskID = m_sources.TaskId();
    });
}
