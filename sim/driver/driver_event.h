// What the simulated host saw while it drove a task, in the order it happened.
// Every event has the record it happened at; what else it holds depends on its
// kind, and each kind has a record of its own. Texts from the plug-in are kept
// as it gave them (CP950).
#pragma once

#include <string>
#include <variant>

// How a child order is priced, as the host armed the order.
enum EDriverPriceKind { DRIVER_PRICE_MARKET, DRIVER_PRICE_LIMIT, DRIVER_PRICE_CHASE, DRIVER_PRICE_OTHER };

// A task was made (MakeTask or MakeTaskFromParam).
struct DriverArmed {
    std::string m_strTaskID;
    std::string m_strParam;  // the parameter string the task was built from
    int m_nState = 0;
};

// CheckTask reported a trigger.
struct DriverTrigger {
    std::string m_strTriggerID;
    int m_nMode = 0;   // 1 queued for sending, 2 waiting for confirmation, 0 no order made
    int m_nSteps = 0;  // orders the trigger made
};

// A confirmation prompt answered (ReleaseOrders on yes, CancelOrder on no).
struct DriverPrompt {
    std::string m_strTriggerID;
    bool m_bAnswerYes = false;
    int m_nOpenedSeq = 0;  // the record whose trigger opened it
};

// One order handed to SubmitOrders.
struct DriverOrder {
    int m_nQty = 0;  // lots
    double m_fPrice = 0.0;
    char m_cSide = 'N';
    EDriverPriceKind m_ePriceKind = DRIVER_PRICE_MARKET;
    std::string m_strTriggerID;  // empty for an order rebuilt from a status string
    int m_nDueTime = -1;         // HHMMSS, local, the plug-in made it due from (-1: no local form)
};

// GetState changed.
struct DriverStateChange {
    int m_nState = 0;
    std::string m_strText;  // the row's state text
};

// The task was released and rebuilt from its status string.
struct DriverRestart {
    std::string m_strStatusParam;
};

// A message box of the plug-in.
struct DriverMessage {
    std::string m_strText;
};

// The host stopped the task.
struct DriverStop {};

// The host started the task.
struct DriverStart {};

struct DriverEvent {
    // The kinds in the order of the alternatives of m_what.
    enum EKind {
        EVENT_ARMED,
        EVENT_TRIGGER,
        EVENT_PROMPT,
        EVENT_ORDER,
        EVENT_STATE,
        EVENT_RESTART,
        EVENT_ERROR,
        EVENT_STOP,
        EVENT_START,
    };
    typedef std::variant<DriverArmed, DriverTrigger, DriverPrompt, DriverOrder, DriverStateChange, DriverRestart,
                         DriverMessage, DriverStop, DriverStart>
        What;

    int m_nSeq = 0;          // 1-based record number; 0 before the first record
    int m_nTime = 0;         // HHMMSS of that record (0 before the first)
    double m_fVolume = 0.0;  // the market's cumulative volume in that record
    What m_what;

    EKind Kind() const { return static_cast<EKind>(m_what.index()); }
    // The kind's own record, or nullptr for an event of another kind.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_what);
    }
};
