#include "sim/driver/host_driver.h"

#include <ctime>

#include "platform/clock.h"
#include "sim/driver/host_window.h"

namespace {

std::string Text(const CString& str) { return std::string(str.GetString(), static_cast<size_t>(str.GetLength())); }

// The current local date (YYYYMMDD) and time of day (HHMMSS), as the host
// passes them to CheckSendOrder.
void LocalDateTime(int& nDate, int& nTime) {
    std::tm tm = {};
    if (!pov::LocalTime64(pov::Time64(), &tm)) {
        nDate = 0;
        nTime = 0;
        return;
    }
    nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
    nTime = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

}  // namespace

int PendingInStatusParam(const std::string& strStatusParam) {
    size_t nKey = strStatusParam.find("_#F06=");
    if (nKey == std::string::npos) return 0;
    int nItems = 0;
    for (size_t i = nKey + 6; i < strStatusParam.size(); ++i)
        if (strStatusParam[i] == ',') ++nItems;
    return nItems > 2 ? (nItems - 2) / 2 : 0;
}

CHostDriver::CHostDriver(CSimHost& host, PFN_GetTradeRule pfnGetTradeRule)
    : m_host(host), m_pfnGetTradeRule(pfnGetTradeRule) {}

CHostDriver::~CHostDriver() { Close(); }

std::string CHostDriver::PanelParam(const DriverRuleSettings& settings) {
    // Only F02 to F04 reach the panel; the other fields are written by GetParam.
    return "_#F00=1.00_#F01=_#F02=" + std::string(settings.m_bDirect ? "1" : "0") + "_#F03=" + settings.m_strStep +
           "_#F04=" + settings.m_strPercent + "_#F05=";
}

DriverEvent CHostDriver::NewEvent(DriverEvent::EKind eKind, int nSeq) const {
    DriverEvent event;
    event.m_eKind = eKind;
    event.m_nSeq = nSeq;
    event.m_nTime = m_nCurrentTime;
    event.m_fVolume = m_fCurrentVolume;
    return event;
}

bool CHostDriver::OpenRule(std::string* pError) {
    if (m_pRule) return true;
    if (!m_pfnGetTradeRule) {
        if (pError) *pError = "no GetTradeRule";
        return false;
    }
    m_hWindow = CreateHostWindow();
    if (!m_hWindow) {
        if (pError) *pError = "the host window cannot be created";
        return false;
    }
    m_pRule = m_pfnGetTradeRule(m_hWindow, &m_host.m_host, 0, m_hWindow);
    TakeBoxes(0);
    if (!m_pRule) {
        if (pError) *pError = "GetTradeRule gave no rule";
        return false;
    }
    return true;
}

bool CHostDriver::Arm(const DriverRuleSettings& settings) {
    if (!m_pRule) return false;
    CString strPanel(PanelParam(settings).c_str());
    m_pRule->ApplyParam(strPanel);
    TakeBoxes(0);
    if (!MakeTask(nullptr, 0)) return false;
    StartTask(0);
    return true;
}

bool CHostDriver::ArmFromParam(const std::string& strParam) {
    if (!m_pRule) return false;
    if (!MakeTask(&strParam, 0)) return false;
    StartTask(0);
    return true;
}

bool CHostDriver::MakeTask(const std::string* pParam, int nSeq) {
    ITradeTask* pTask = nullptr;
    int nResult = 0;
    int nSending = 0;
    if (pParam) {
        CString strParam(pParam->c_str());
        nResult = m_pRule->MakeTaskFromParam(strParam, &m_host.m_request, &pTask, &nSending);
    } else {
        nResult = m_pRule->MakeTask(&m_host.m_request, &pTask);
    }
    TakeBoxes(nSeq);
    if (!nResult || !pTask) return false;
    m_pTask = pTask;

    DriverEvent armed = NewEvent(DriverEvent::EVENT_ARMED, nSeq);
    armed.m_strTaskID = Text(m_pTask->GetTaskId());
    TaskStatus status;
    m_pTask->GetTaskStatus(&status);
    armed.m_strParam = Text(status.m_strParam);
    armed.m_nState = m_pTask->GetState();
    m_arrEvents.push_back(armed);
    m_nLastState = -1;
    m_arrStateTexts.clear();
    PendingNow();
    NoteState(nSeq);
    // A task rebuilt with pending orders is sending already: the host hands
    // them over before it starts the task again.
    SendDue(nSeq);
    return true;
}

void CHostDriver::StartTask(int nSeq) {
    if (!m_pTask) return;
    m_arrEvents.push_back(NewEvent(DriverEvent::EVENT_START, nSeq));
    m_pTask->SetStatusStartStop(1);
    TakeBoxes(nSeq);
    NoteState(nSeq);
    SendDue(nSeq);
}

void CHostDriver::Feed(int nSeq, const QuoteRecord* pRecord, int nTime, double fVolume) {
    m_nCurrentTime = nTime;
    m_fCurrentVolume = fVolume;
    if (!m_pTask) return;
    int nTriggered = 0;
    int nMode = 0;
    CString strTriggerID;
    m_pTask->CheckTask(pRecord, &nTriggered, &nMode, &strTriggerID);
    if (nTriggered) {
        DriverEvent trigger = NewEvent(DriverEvent::EVENT_TRIGGER, nSeq);
        trigger.m_strTriggerID = Text(strTriggerID);
        trigger.m_nMode = nMode;
        int nPendingBefore = m_nPending;
        trigger.m_nSteps = PendingNow() - nPendingBefore;
        if (trigger.m_nSteps < 0) trigger.m_nSteps = 0;
        m_arrEvents.push_back(trigger);
    }
    TakeBoxes(nSeq);
    NoteState(nSeq);
    if (nTriggered && nMode == 2) {
        DriverEvent prompt = NewEvent(DriverEvent::EVENT_PROMPT, nSeq);
        prompt.m_strTriggerID = Text(strTriggerID);
        prompt.m_bAnswerYes = m_bAnswerYes;
        m_arrEvents.push_back(prompt);
        if (m_bAnswerYes)
            m_pTask->ReleaseOrders(strTriggerID);
        else
            m_pTask->CancelOrder(strTriggerID);
        TakeBoxes(nSeq);
        NoteState(nSeq);
        if (!m_bAnswerYes) PendingNow();
    }
    SendDue(nSeq);
}

void CHostDriver::SendDue(int nSeq) {
    // CheckSendOrder ends every call in state 1 or 8; the bound only guards
    // against a task that would keep the sending flag for ever.
    for (int nRound = 0; m_pTask && (m_pTask->GetState() & TASK_SENDING) && nRound < 16; ++nRound) {
        int nDate = 0, nTime = 0;
        LocalDateTime(nDate, nTime);
        int nSent = 0, nFlag2 = 0;
        m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        const std::vector<SimOrderBatch>& arrBatches = m_host.m_panel.Batches();
        for (; m_nBatchesSeen < arrBatches.size(); ++m_nBatchesSeen) {
            for (const SimSubmittedOrder& order : arrBatches[m_nBatchesSeen]) {
                DriverEvent event = NewEvent(DriverEvent::EVENT_ORDER, nSeq);
                event.m_nQty = order.m_nQty;
                event.m_fPrice = order.m_fPrice;
                event.m_cSide = static_cast<char>(order.m_eBS);
                event.m_strTriggerID = Text(order.m_strTriggerID);
                m_arrEvents.push_back(event);
                if (m_nPending > 0) --m_nPending;
            }
        }
        TakeBoxes(nSeq);
        NoteState(nSeq);
    }
}

void CHostDriver::Stop(int nSeq) {
    if (!m_pTask) return;
    m_arrEvents.push_back(NewEvent(DriverEvent::EVENT_STOP, nSeq));
    m_pTask->SetStatusStartStop(0);
    TakeBoxes(nSeq);
    NoteState(nSeq);
}

void CHostDriver::Start(int nSeq) { StartTask(nSeq); }

bool CHostDriver::Restart(int nSeq) {
    if (!m_pTask) return false;
    TaskRow row{};
    m_pTask->GetTaskRow(&row);
    std::string strStatusParam = Text(row.m_strStatusParam);
    DriverEvent restart = NewEvent(DriverEvent::EVENT_RESTART, nSeq);
    restart.m_strStatusParam = strStatusParam;
    m_arrEvents.push_back(restart);

    m_pTask->Release();
    m_pTask = nullptr;
    m_nPending = 0;
    TakeBoxes(nSeq);
    if (!MakeTask(&strStatusParam, nSeq)) return false;
    StartTask(nSeq);
    return true;
}

void CHostDriver::NoteState(int nSeq) {
    if (!m_pTask) return;
    int nState = m_pTask->GetState();
    if (nState == m_nLastState) return;
    m_nLastState = nState;
    DriverEvent event = NewEvent(DriverEvent::EVENT_STATE, nSeq);
    event.m_nState = nState;
    bool bKnown = false;
    for (const auto& known : m_arrStateTexts)
        if (known.first == nState) {
            event.m_strText = known.second;
            bKnown = true;
        }
    if (!bKnown) {
        TaskRow row{};
        if (m_pTask->GetTaskRow(&row) && row.m_nState == nState) {
            event.m_strText = Text(row.m_strStateText);
            m_arrStateTexts.emplace_back(nState, event.m_strText);
        }
    }
    m_arrEvents.push_back(event);
}

int CHostDriver::PendingNow() {
    if (!m_pTask) return 0;
    TaskRow row{};
    if (m_pTask->GetTaskRow(&row)) m_nPending = PendingInStatusParam(Text(row.m_strStatusParam));
    return m_nPending;
}

void CHostDriver::TakeBoxes(int nSeq) {
    if (!m_fnTakeBoxes) return;
    for (const std::string& strText : m_fnTakeBoxes()) {
        DriverEvent event = NewEvent(DriverEvent::EVENT_ERROR, nSeq);
        event.m_strText = strText;
        m_arrEvents.push_back(event);
    }
}

DriverSnapshot CHostDriver::Snapshot() {
    DriverSnapshot snap;
    if (!m_pTask) return snap;
    snap.m_bHaveTask = true;
    snap.m_nState = m_pTask->GetState();
    snap.m_strTaskID = Text(m_pTask->GetTaskId());
    TaskRow row{};
    if (m_pTask->GetTaskRow(&row)) {
        snap.m_strStateText = Text(row.m_strStateText);
        snap.m_strCondText = Text(row.m_strCondText);
        snap.m_strOrderText = Text(row.m_strOrderText);
        snap.m_strSendMode = Text(row.m_strSendMode);
        snap.m_strSymbolName = Text(row.m_strSymbolName);
        snap.m_strStatusParam = Text(row.m_strStatusParam);
        snap.m_nPending = PendingInStatusParam(snap.m_strStatusParam);
    }
    TaskStatus status;
    m_pTask->GetTaskStatus(&status);
    snap.m_nSentCount = status.m_nSentCount;
    snap.m_nSentQty = status.m_nSentQty;
    return snap;
}

std::vector<DriverEvent> CHostDriver::TakeEvents() {
    std::vector<DriverEvent> arrOut;
    arrOut.swap(m_arrEvents);
    return arrOut;
}

void CHostDriver::TakeEvents(std::vector<DriverEvent>& arrOut) {
    arrOut.clear();
    arrOut.swap(m_arrEvents);
}

void CHostDriver::Close() {
    if (m_pTask) {
        m_pTask->Release();
        m_pTask = nullptr;
    }
    if (m_pRule) {
        m_pRule->Release();
        m_pRule = nullptr;
    }
    TakeBoxes(0);
    if (m_hWindow) {
        DestroyHostWindow(m_hWindow);
        m_hWindow = nullptr;
    }
}
