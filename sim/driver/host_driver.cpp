/*
 * Plays the host's part for one rule and one task, and logs what happens as events. OpenRule comes
 * first, then Arm or ArmFromParam, then Feed for each record, with Stop, Start or Restart in
 * between, and Close at the end. Feed moves the clock, lets the task check the record, answers
 * prompts that are due and sends orders that are due. Calls into the task are followed by
 * TakeBoxes and NoteState, so that messages and state changes land in the log beside their cause,
 * until TakeEvents hands it over.
 */
#include "sim/driver/host_driver.h"

#include "sim/driver/host_window.h"
#include "sim/driver/sim_clock.h"

namespace {

std::string Text(const CString& str) { return std::string(str.GetString(), static_cast<size_t>(str.GetLength())); }

// Turns HHMMSS into seconds: 133015 gives 13 * 3600 + 30 * 60 + 15 = 48615.
int SecondsOfDay(int nTime) { return nTime / 10000 * 3600 + nTime / 100 % 100 * 60 + nTime % 100; }

}  // namespace

// Prompts count from 0, and the last answer repeats for all later ones: with yes, no the first
// prompt gets yes and every other no. An empty list means yes.
bool DriverAnswerPolicy::AnswerOf(int nPrompt) const {
    if (m_arrAnswers.empty()) return true;
    size_t n = nPrompt < 0 ? 0 : static_cast<size_t>(nPrompt);
    return n < m_arrAnswers.size() ? m_arrAnswers[n] : m_arrAnswers.back();
}

// Orders are counted by the commas after the key: two are fixed and each order adds two, so 6
// commas give (6 - 2) / 2 = 2 orders. The count runs to the end of the string.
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

CHostDriver::~CHostDriver() {
    // The task and the rule are released while the simulated time still holds; only then is the
    // clock given back, and only if this driver had set it.
    Close();
    if (m_nSimulatedDate) ClearSimulatedTime();
}

std::string CHostDriver::PanelParam(const DriverRuleSettings& settings) {
    // Only F02 to F04 reach the panel; the other fields are written by GetParam.
    return "_#F00=1.00_#F01=_#F02=" + std::string(settings.m_bDirect ? "1" : "0") + "_#F03=" + settings.m_strStep +
           "_#F04=" + settings.m_strPercent + "_#F05=";
}

// The event takes its time and volume from the latest Feed. T must be one of the alternatives of
// DriverEvent::What, whose index becomes the event's kind.
template <class T>
void CHostDriver::Add(int nSeq, T what) {
    m_arrEvents.push_back(DriverEvent{nSeq, m_nCurrentTime, m_fCurrentVolume, DriverEvent::What(std::move(what))});
}

void CHostDriver::SetSimulatedDay(int nDate, int nTime) {
    // Date 0, or a moment that LocalMoment reports as negative, ends the simulated time, and
    // MoveClock then does nothing.
    long long t = nDate ? LocalMoment(nDate, nTime) : -1;
    if (t < 0) {
        if (m_nSimulatedDate) ClearSimulatedTime();
        m_nSimulatedDate = 0;
        return;
    }
    m_nSimulatedDate = nDate;
    m_tClock = t;
    m_nClockTime = nTime;
    SetSimulatedTime(m_tClock);
}

void CHostDriver::MoveClock(int nTime) {
    if (!m_nSimulatedDate) return;
    // From 235959 to 000001 the step is 1 - 86399 = -86398 seconds; a day added makes it 2.
    int nStep = SecondsOfDay(nTime) - SecondsOfDay(m_nClockTime);
    // The feed's times are not always in order: a small step back leaves the
    // clock where it is, and only a step back of more than half a day is the
    // next day's time (a night session past midnight).
    if (nStep < -12 * 3600)
        nStep += 24 * 3600;
    else if (nStep < 0)
        return;
    m_tClock += nStep;
    // Changed only together with the clock, so a late record does not become the base of the next
    // step: after 090005, a 090003 is passed over and 090006 moves the clock by one second.
    m_nClockTime = nTime;
    SetSimulatedTime(m_tClock);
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
    // Taken before the check for null, so that a message shown by a GetTradeRule that fails is
    // still logged.
    TakeBoxes(0);
    if (!m_pRule) {
        if (pError) *pError = "GetTradeRule gave no rule";
        return false;
    }
    return true;
}

bool CHostDriver::Arm(const DriverRuleSettings& settings, bool bStart) {
    if (!m_pRule) return false;
    CString strPanel(PanelParam(settings).c_str());
    // Has to come before MakeTask, which for a null parameter gives the plug-in no settings of its
    // own to work from.
    m_pRule->ApplyParam(strPanel);
    TakeBoxes(0);
    if (!MakeTask(nullptr, 0)) return false;
    if (bStart)
        StartTask(0);
    else
        Stop(0);
    return true;
}

bool CHostDriver::ArmFromParam(const std::string& strParam, bool bStart) {
    if (!m_pRule) return false;
    if (!MakeTask(&strParam, 0)) return false;
    // A task that is not to run is stopped explicitly, so the plug-in is told and the log shows
    // it.
    if (bStart)
        StartTask(0);
    else
        Stop(0);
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
    // Both are needed: the bridge can return a good result with a null task when it has no memory
    // for the task's face.
    if (!nResult || !pTask) return false;
    m_pTask = pTask;

    DriverArmed armed;
    armed.m_strTaskID = Text(m_pTask->GetTaskId());
    TaskStatus status;
    m_pTask->GetTaskStatus(&status);
    armed.m_strParam = Text(status.m_strParam);
    armed.m_nState = m_pTask->GetState();
    Add(nSeq, std::move(armed));
    // Makes NoteState log the new task's first state even if the previous task ended in the same
    // one. The cached texts are dropped for the same reason: they came from the other task's rows.
    m_nLastState = -1;
    m_arrStateTexts.clear();
    // Sets m_nPending before SendDue counts it down, and gives the first trigger its starting
    // point.
    PendingNow();
    NoteState(nSeq);
    // A task rebuilt with pending orders is sending already: the host hands
    // them over before it starts the task again.
    SendDue(nSeq);
    return true;
}

void CHostDriver::StartTask(int nSeq) {
    if (!m_pTask) return;
    // Logged before the call, so that the state changes and orders it brings about follow it.
    Add(nSeq, DriverStart{});
    m_pTask->SetStatusStartStop(1);
    TakeBoxes(nSeq);
    NoteState(nSeq);
    SendDue(nSeq);
}

void CHostDriver::Feed(int nSeq, const QuoteRecord* pRecord, int nTime, double fVolume) {
    // Set before anything is logged, since Add stamps events with them. The clock moves even when
    // there is no task.
    m_nCurrentTime = nTime;
    m_fCurrentVolume = fVolume;
    MoveClock(nTime);
    if (!m_pTask) return;
    int nTriggered = 0;
    int nMode = 0;
    CString strTriggerID;
    m_pTask->CheckTask(pRecord, &nTriggered, &nMode, &strTriggerID);
    if (nTriggered) {
        DriverTrigger trigger;
        trigger.m_strTriggerID = Text(strTriggerID);
        trigger.m_nMode = nMode;
        // Must be read first, because PendingNow overwrites m_nPending. The trigger's orders are
        // the growth of the count: 3 before and 5 after make 2.
        int nPendingBefore = m_nPending;
        trigger.m_nSteps = PendingNow() - nPendingBefore;
        if (trigger.m_nSteps < 0) trigger.m_nSteps = 0;
        Add(nSeq, std::move(trigger));
    }
    TakeBoxes(nSeq);
    NoteState(nSeq);
    if (nTriggered && nMode == 2) {
        OpenPrompt prompt;
        prompt.m_strTriggerID = Text(strTriggerID);
        prompt.m_nOpenedSeq = nSeq;
        // The answer is fixed when the prompt opens, by the number of prompts opened so far,
        // however late it is given.
        prompt.m_bAnswerYes = m_answers.AnswerOf(m_nPromptsOpened++);
        m_arrOpenPrompts.push_back(prompt);
    }
    // Answers come before sending, so that orders released by a yes can go out in the same record.
    AnswerDue(nSeq);
    SendDue(nSeq);
}

// With m_nAfterRecords at 2, a prompt opened at record 10 is answered at record 12. The first
// prompt not yet due ends the loop.
void CHostDriver::AnswerDue(int nSeq) {
    // Prompts are answered in the order they opened.
    while (m_pTask && !m_arrOpenPrompts.empty() &&
           nSeq - m_arrOpenPrompts.front().m_nOpenedSeq >= m_answers.m_nAfterRecords) {
        // A copy, because the erase on the next line destroys the element.
        OpenPrompt open = m_arrOpenPrompts.front();
        m_arrOpenPrompts.erase(m_arrOpenPrompts.begin());
        DriverPrompt prompt;
        prompt.m_strTriggerID = open.m_strTriggerID;
        prompt.m_bAnswerYes = open.m_bAnswerYes;
        prompt.m_nOpenedSeq = open.m_nOpenedSeq;
        Add(nSeq, prompt);
        CString strTriggerID(open.m_strTriggerID.c_str());
        if (open.m_bAnswerYes)
            m_pTask->ReleaseOrders(strTriggerID);
        else
            m_pTask->CancelOrder(strTriggerID);
        TakeBoxes(nSeq);
        NoteState(nSeq);
        // A no can take orders out of the status string. With an old count of 2 left standing, a
        // next trigger of two orders would show 2 - 2 = 0 steps. After a yes, SendDue counts the
        // orders down as they go.
        if (!open.m_bAnswerYes) PendingNow();
    }
}

EDriverPriceKind CHostDriver::PriceKindOf(int ePT) const {
    // The order record carries the price kind but not the limit-price mode:
    // the host knows that from the order it armed.
    if (ePT == 4) return DRIVER_PRICE_MARKET;
    if (ePT != 0) return DRIVER_PRICE_OTHER;
    // Read from the request when the order is sent, so the request must still be the one the task
    // was armed with.
    return m_host.m_request.m_eWPT == 1 ? DRIVER_PRICE_CHASE : DRIVER_PRICE_LIMIT;
}

void CHostDriver::SendDue(int nSeq) {
    // CheckSendOrder ends every call in state 1 or 8; the bound only guards
    // against a task that would keep the sending flag for ever.
    for (int nRound = 0; m_pTask && (m_pTask->GetState() & TASK_SENDING) && nRound < 16; ++nRound) {
        int nDate = 0, nTime = 0;
        ClockDateAndTime(nDate, nTime);
        int nSent = 0, nFlag2 = 0;
        m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        // The panel's batches are read by position: m_nBatchesSeen remembers how many are logged
        // already, so each order is logged once as long as batches are only added at the end.
        const std::vector<SimOrderBatch>& arrBatches = m_host.m_panel.Batches();
        for (; m_nBatchesSeen < arrBatches.size(); ++m_nBatchesSeen) {
            for (const SimSubmittedOrder& submitted : arrBatches[m_nBatchesSeen]) {
                DriverOrder order;
                order.m_nQty = submitted.m_nQty;
                order.m_fPrice = submitted.m_fPrice;
                order.m_cSide = static_cast<char>(submitted.m_eBS);
                order.m_ePriceKind = PriceKindOf(submitted.m_ePT);
                order.m_strTriggerID = Text(submitted.m_strTriggerID);
                int nDueDate = 0;
                if (!LocalDateAndTime(static_cast<long long>(submitted.m_tSendTime), nDueDate, order.m_nDueTime))
                    order.m_nDueTime = -1;
                Add(nSeq, std::move(order));
                // Keeps the count in step without reading the row again for each order, and never
                // lets it fall below 0.
                if (m_nPending > 0) --m_nPending;
            }
        }
        TakeBoxes(nSeq);
        NoteState(nSeq);
    }
}

// Open prompts are kept: a later Feed still answers them while the task is stopped.
void CHostDriver::Stop(int nSeq) {
    if (!m_pTask) return;
    Add(nSeq, DriverStop{});
    m_pTask->SetStatusStartStop(0);
    TakeBoxes(nSeq);
    NoteState(nSeq);
}

void CHostDriver::Start(int nSeq) { StartTask(nSeq); }

bool CHostDriver::Restart(int nSeq) {
    if (!m_pTask) return false;
    TaskRow row{};
    m_pTask->GetTaskRow(&row);
    // The status string can be had only from the living task, so it is copied out before the
    // Release.
    std::string strStatusParam = Text(row.m_strStatusParam);
    Add(nSeq, DriverRestart{strStatusParam});

    m_pTask->Release();
    // If the rebuild fails, the driver is left without a task, and later Feeds only move the
    // clock.
    m_pTask = nullptr;
    m_nPending = 0;
    // The rebuilt task's orders carry no trigger id: the old prompts are gone.
    m_arrOpenPrompts.clear();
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
    DriverStateChange change;
    change.m_nState = nState;
    bool bKnown = false;
    for (const auto& known : m_arrStateTexts)
        if (known.first == nState) {
            change.m_strText = known.second;
            bKnown = true;
        }
    if (!bKnown) {
        TaskRow row{};
        // The row's text is used only if the row shows the state just read. Otherwise the event
        // goes out without a text and nothing is cached, so the next change to that state tries
        // again.
        if (m_pTask->GetTaskRow(&row) && row.m_nState == nState) {
            change.m_strText = Text(row.m_strStateText);
            m_arrStateTexts.emplace_back(nState, change.m_strText);
        }
    }
    Add(nSeq, std::move(change));
}

int CHostDriver::PendingNow() {
    if (!m_pTask) return 0;
    TaskRow row{};
    // When the row cannot be read, the last known count stands.
    if (m_pTask->GetTaskRow(&row)) m_nPending = PendingInStatusParam(Text(row.m_strStatusParam));
    return m_nPending;
}

void CHostDriver::TakeBoxes(int nSeq) {
    if (!m_fnTakeBoxes) return;
    for (std::string& strText : m_fnTakeBoxes()) Add(nSeq, DriverMessage{std::move(strText)});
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
        // Counted apart from m_nPending, so taking a snapshot does not disturb the step count of
        // the next trigger.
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
    // The swap hands the caller's emptied vector to the driver, so a caller that passes the same
    // one each time lets both reuse their memory.
    arrOut.clear();
    arrOut.swap(m_arrEvents);
}

// The task goes before the rule that made it, and the window last, because the rule was given its
// handle. Pointers are cleared as they are released, so a second call, as from the destructor,
// releases nothing twice. Messages shown during the release are still logged and can be taken
// afterwards.
void CHostDriver::Close() {
    m_arrOpenPrompts.clear();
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
