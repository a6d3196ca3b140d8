// The part of the simulated host that drives the plug-in as the host does:
// a rule from GetTradeRule, its panel filled with ApplyParam, a task from
// MakeTask or MakeTaskFromParam, started; then CheckTask on every record,
// CheckSendOrder while the task is sending, each confirmation prompt answered
// by a policy, stop and start, and the restart that rebuilds the task from its
// status parameter string. Everything it sees is collected as events.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/rule_interfaces.h"
#include "sim/driver/driver_event.h"
#include "sim/host/sim_host.h"

// The rule's settings as the trader enters them into the panel.
struct DriverRuleSettings {
    std::string m_strStep = "200";    // box 4002, as typed
    std::string m_strPercent = "10";  // box 4003, as typed
    bool m_bDirect = true;            // check box 4001: send without confirmation
};

// How the host answers the confirmation prompts. The prompts take the answers
// in the order they open; every prompt after the list takes its last answer.
// A prompt is answered m_nAfterRecords records after the record whose trigger
// opened it (0: at once, on that record), so that with a delay several prompts
// can be open at once.
struct DriverAnswerPolicy {
    std::vector<bool> m_arrAnswers{true};  // empty answers yes
    int m_nAfterRecords = 0;

    bool AnswerOf(int nPrompt) const;  // nPrompt from 0, in opening order
};

// The task's row and status at one moment.
struct DriverSnapshot {
    bool m_bHaveTask = false;
    int m_nState = 0;
    std::string m_strStateText;
    std::string m_strCondText;
    std::string m_strOrderText;
    std::string m_strSendMode;
    std::string m_strSymbolName;
    std::string m_strStatusParam;
    std::string m_strTaskID;
    int m_nSentCount = 0;
    int m_nSentQty = 0;
    int m_nPending = 0;  // orders listed in the status string's progress section
};

class CHostDriver {
public:
    // The driver uses host.m_request as the order request and host.m_host as
    // the root object it gives the plug-in.
    CHostDriver(CSimHost& host, PFN_GetTradeRule pfnGetTradeRule);
    ~CHostDriver();
    CHostDriver(const CHostDriver&) = delete;
    CHostDriver& operator=(const CHostDriver&) = delete;

    // Message boxes the plug-in showed since the last call, oldest first
    // (CP950 texts). The driver asks after each call into the plug-in.
    void SetMessageBoxSource(std::function<std::vector<std::string>()> fnTakeBoxes) {
        m_fnTakeBoxes = std::move(fnTakeBoxes);
    }
    // Every prompt is answered so, at once (ReleaseOrders on yes, CancelOrder on no).
    void SetAnswer(bool bYes) { m_answers = DriverAnswerPolicy{{bYes}, 0}; }
    void SetAnswerPolicy(const DriverAnswerPolicy& policy) { m_answers = policy; }
    // The host's clock runs on the day nDate (YYYYMMDD), from the time of day
    // nTime (HHMMSS), and each record moves it to the record's time; the
    // plug-in reads it where its clock has been routed (RouteClockOf). 0: the
    // machine's clock.
    void SetSimulatedDay(int nDate, int nTime);

    // Makes the host window and obtains a rule through GetTradeRule.
    bool OpenRule(std::string* pError);
    // Arms the order: the settings into the panel, MakeTask, then start; or,
    // with bStart false, stop, so that the task stays idle until Start.
    // false when the rule refused (its boxes are in the events).
    bool Arm(const DriverRuleSettings& settings, bool bStart = true);
    // Arms from a stored parameter string with MakeTaskFromParam, the same way.
    bool ArmFromParam(const std::string& strParam, bool bStart = true);

    // One record: CheckTask, the prompts due, and CheckSendOrder while
    // sending. nTime labels the events and moves a simulated clock; fVolume
    // only labels the events.
    void Feed(int nSeq, const QuoteRecord* pRecord, int nTime, double fVolume);
    void Stop(int nSeq);
    void Start(int nSeq);
    // GetTaskRow's status string, Release, MakeTaskFromParam with it, start.
    bool Restart(int nSeq);

    DriverSnapshot Snapshot();
    bool HaveTask() const { return m_pTask != nullptr; }
    // Prompts opened and not answered yet.
    int OpenPrompts() const { return static_cast<int>(m_arrOpenPrompts.size()); }
    ITradeTask* Task() { return m_pTask; }
    ITradeRule* Rule() { return m_pRule; }

    // The events since the last call, in order.
    std::vector<DriverEvent> TakeEvents();
    // The same into arrOut (emptied first); both keep their storage.
    void TakeEvents(std::vector<DriverEvent>& arrOut);
    const std::vector<DriverEvent>& Events() const { return m_arrEvents; }

    // Releases the task and the rule (also done by the destructor).
    void Close();

    // The panel's parameter text for these settings (what ApplyParam gets).
    static std::string PanelParam(const DriverRuleSettings& settings);

private:
    bool MakeTask(const std::string* pParam, int nSeq);
    void StartTask(int nSeq);
    void SendDue(int nSeq);
    void NoteState(int nSeq);
    void TakeBoxes(int nSeq);
    int PendingNow();
    void AnswerDue(int nSeq);
    void MoveClock(int nTime);
    EDriverPriceKind PriceKindOf(int ePT) const;
    template <class T>
    void Add(int nSeq, T what);

    struct OpenPrompt {
        std::string m_strTriggerID;
        int m_nOpenedSeq = 0;
        bool m_bAnswerYes = true;
    };

    CSimHost& m_host;
    PFN_GetTradeRule m_pfnGetTradeRule;
    std::function<std::vector<std::string>()> m_fnTakeBoxes;
    DriverAnswerPolicy m_answers;
    std::vector<OpenPrompt> m_arrOpenPrompts;
    int m_nPromptsOpened = 0;
    int m_nSimulatedDate = 0;
    long long m_tClock = 0;
    int m_nClockTime = 0;
    HWND m_hWindow = nullptr;
    ITradeRule* m_pRule = nullptr;
    ITradeTask* m_pTask = nullptr;
    int m_nLastState = -1;
    // Orders waiting in the task: read from its status string after a trigger
    // or a cancel, and counted down by the orders it hands over.
    int m_nPending = 0;
    // The row's state text by state word; the text depends on the word alone.
    std::vector<std::pair<int, std::string>> m_arrStateTexts;
    size_t m_nBatchesSeen = 0;
    int m_nCurrentTime = 0;
    double m_fCurrentVolume = 0.0;
    std::vector<DriverEvent> m_arrEvents;
};

// Counts the pending orders that a status parameter string lists in its
// progress section (count, time, then lots and price for each).
int PendingInStatusParam(const std::string& strStatusParam);
