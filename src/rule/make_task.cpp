// Building a task for an armed order: refuse what POV cannot serve, open the
// product's market data, give the task its identity and settings, hand it
// to the host. A refused task gives back its symbol handle and is deleted.
#include <new>

#include "host/vexproxy.h"
#include "params/param_string.h"
#include "plugin/host_boundary.h"
#include "resources/string_ids.h"
#include "rule/pov_rule.h"
#include "task/pov_task.h"

namespace {

// Composite (two-leg) futures and options orders, and the capability bits
// that would admit them.
constexpr int TYPE_FUTURES_COMPOSITE = 6;
constexpr int TYPE_OPTIONS_COMPOSITE = 3;
constexpr int CAP_FUTURES_COMPOSITE = 0x10;
constexpr int CAP_OPTIONS_COMPOSITE = 0x40;
constexpr int STATE_SENDING = 4;

// The task until the host has it: a refusal, or anything thrown on the way,
// gives back its handles and deletes it.
class CPendingTask {
public:
    CPendingTask() noexcept : m_pTask(new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice()) {}
    ~CPendingTask() {
        if (m_pTask == nullptr) return;
        try {
            m_pTask->ReleaseSymbols();
        } catch (...) {
        }
        Delete();
    }
    CPendingTask(const CPendingTask&) = delete;
    CPendingTask& operator=(const CPendingTask&) = delete;

    CduVovidOvir_Pelk_POVCheckPrice* operator->() const noexcept { return m_pTask; }
    bool IsMade() const noexcept { return m_pTask != nullptr; }
    // After its ReleaseSymbols: the task is deleted.
    void Delete() noexcept {
        if (m_pTask == nullptr) return;
        CduVovidOvir_Pelk_POVCheckPrice* pTask = m_pTask;
        m_pTask = nullptr;
        try {
            pTask->DeletingDestructor(1);
        } catch (...) {
        }
    }
    ITradeTask* HandOver() noexcept {
        ITradeTask* pTask = m_pTask;
        m_pTask = nullptr;
        return pTask;
    }

private:
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask;
};

}  // namespace

int CduVovidOvir_Pelk_POV::MakeTask(CHostTradeData* pRequest, ITradeTask** ppTask) {
    return RunHostCall<HostCall::RuleMakeTask>(0, [&] {
        int nSending = 0;
        return MakeTaskCenter(CString(), pRequest, ppTask, &nSending);
    });
}

int CduVovidOvir_Pelk_POV::MakeTaskFromParam(const CString& strParam, CHostTradeData* pRequest, ITradeTask** ppTask,
                                             int* pSending) {
    return RunHostCall<HostCall::RuleMakeTaskFromParam>(0, [&] {
        if (pSending != nullptr) *pSending = 0;
        return MakeTaskCenter(strParam, pRequest, ppTask, pSending);
    });
}

int CduVovidOvir_Pelk_POV::MakeTaskCenter(const CString& strParamIn, CHostTradeData* pRequest, ITradeTask** ppTask,
                                          int* pSending) {
    WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter");
    // Without the request, or without where the task and its state go, there
    // is nothing to build.
    if (pRequest == nullptr || ppTask == nullptr || pSending == nullptr) return 0;

    const int nCapabilities = GetCapabilities();
    if ((pRequest->m_eType == TYPE_FUTURES_COMPOSITE && (nCapabilities & CAP_FUTURES_COMPOSITE) == 0) ||
        (pRequest->m_eType == TYPE_OPTIONS_COMPOSITE && (nCapabilities & CAP_OPTIONS_COMPOSITE) == 0)) {
        const CString strMessage = LoadRes(IDS_ERR_COMPOSITE);
        ShowError(strMessage);
        WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter error " + strMessage);
        return 0;
    }
    if (pRequest->m_nVolDivide != 0 || pRequest->m_nInterval != 0) {
        const CString strMessage = LoadRes(IDS_ERR_DIVIDE);
        ShowError(strMessage);
        WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter error " + strMessage);
        return 0;
    }

    CPendingTask task;
    if (!task.IsMade()) return 0;
    task->SetTradeService(m_pTradeService);
    task->SetOrderPanel(m_pOrderPanel);

    void* hSymbol = VexGetSymbol(pRequest->m_strProdID);
    if (hSymbol == nullptr) {
        task->ReleaseSymbols();
        WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter new symbol1 handle error");
        task.Delete();
        return 0;
    }
    task->SetSymbolHandle(0, hSymbol);
    task->SubscribeSymbol(hSymbol, true);

    const INT64 tNow = pov::Time64();
    CString strParam = strParamIn;
    if (strParam.IsEmpty()) {
        // A new order: a new identity, and the settings from the panel (which
        // are checked on the way and may come back empty).
        const CString strTaskID = pov::NewGuidText();
        task->SetTaskIds(GetRuleId(), strTaskID);
        strParam = DoGetParam(tNow, strTaskID);
    } else {
        task->SetTaskIds(GetRuleId(), TaskIdOfParam(strParam));
    }
    WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter " + strParam);

    if (strParam.IsEmpty()) {
        task->ReleaseSymbols();
        WriteLog("CduVovidOvir_Pelk_POV::MakeTaskCenter strParam empty");
        task.Delete();
        return 0;
    }
    task->SetTaskData(strParam, pRequest, tNow);
    const int nState = task->GetState();
    *ppTask = task.HandOver();
    *pSending = (nState & STATE_SENDING) != 0 ? 1 : 0;
    return 1;
}
