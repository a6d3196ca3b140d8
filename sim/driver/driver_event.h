// What the simulated host saw while it drove a task, in the order it happened.
// Texts from the plug-in are kept as it gave them (CP950).
#pragma once

#include <string>

struct DriverEvent {
    enum EKind {
        EVENT_ARMED,    // a task was made (m_strTaskID, m_strParam, m_nState)
        EVENT_TRIGGER,  // CheckTask reported a trigger (m_strTriggerID, m_nMode, m_nSteps)
        EVENT_PROMPT,   // a confirmation prompt and its answer (m_strTriggerID, m_bAnswerYes)
        EVENT_ORDER,    // one order handed to SubmitOrders (m_nQty, m_fPrice, m_cSide, m_strTriggerID)
        EVENT_STATE,    // GetState changed (m_nState, m_strText)
        EVENT_RESTART,  // the task was rebuilt from its status string (m_strStatusParam)
        EVENT_ERROR,    // a message box of the plug-in (m_strText)
        EVENT_STOP,     // the host stopped the task
        EVENT_START,    // the host started the task
    };

    EKind m_eKind = EVENT_STATE;
    int m_nSeq = 0;          // 1-based record number; 0 before the first record
    int m_nTime = 0;         // HHMMSS of that record (0 before the first)
    double m_fVolume = 0.0;  // the market's cumulative volume in that record
    std::string m_strTaskID;
    std::string m_strParam;
    std::string m_strTriggerID;
    int m_nMode = 0;   // 1 queued for sending, 2 waiting for confirmation
    int m_nSteps = 0;  // orders the trigger made
    bool m_bAnswerYes = false;
    int m_nQty = 0;  // lots
    double m_fPrice = 0.0;
    char m_cSide = 'N';
    int m_nState = 0;
    std::string m_strText;
    std::string m_strStatusParam;
};
