// The host's armed orders, one task per row of its task list, driven as the
// host drives them: every record of a product goes to CheckTask of that
// product's tasks; a trigger in confirmation mode is put to the user and
// answered with ReleaseOrders or CancelOrder; while a task is sending,
// CheckSendOrder hands its due orders to the order panel. Stop, start, the
// restart that rebuilds a task from its status parameter string, and removal
// act on one task. The host owns every task until it releases it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/rule_interfaces.h"
#include "sim/driver/tick_record.h"
#include "sim/host/sim_host.h"
#include "sim/hostapp/task_monitor.h"

// One armed order.
struct CHostTask {
    int m_nNumber = 0;           // its number in the list, never given twice
    std::string m_strProduct;    // full symbol code
    int m_nLotUnit = 1;          // the contract information's lot unit for the product
    CSimOrderRequest m_request;  // the request it was armed with; a restart hands it again
    ITradeTask* m_pTask = nullptr;
    CTaskMonitor m_monitor;  // what the records and orders show of it; a restart keeps it
};

// A task's row as the list shows it.
struct HostTaskRow {
    int m_nState = 0;
    std::string m_strState;      // the texts as the task gives them (code page 950)
    std::string m_strCondition;  // line breaks as blanks: a list cell holds one line
    std::string m_strOrder;
    std::string m_strSendMode;
    std::string m_strStatusParam;
    int m_nSentQty = 0;
    int m_nPendingOrders = 0;
    int m_nPendingLots = 0;
};

// What the task list asks of the window.
class IHostTaskEvents {
public:
    // A task in confirmation mode triggered: true sends its orders, false refuses them.
    virtual bool ConfirmOrders(const CHostTask& task, const HostTaskRow& row) = 0;
    // One order the task handed to the order panel, of the task's trigger
    // number nTrigger (from 1; 0 for an order rebuilt from a status string).
    virtual void OrderSent(const CHostTask& task, const SimSubmittedOrder& order, int nTrigger) = 0;

protected:
    ~IHostTaskEvents() = default;
};

class CHostTasks {
public:
    CHostTasks(CSimHost& host, IHostTaskEvents& events) : m_host(host), m_events(events) {}
    ~CHostTasks() { ReleaseAll(); }
    CHostTasks(const CHostTasks&) = delete;
    CHostTasks& operator=(const CHostTasks&) = delete;

    void SetRule(ITradeRule* pRule) { m_pRule = pRule; }

    // MakeTask from the panel's settings with this request, then the start
    // the host gives every armed task. nullptr when the rule refused (it
    // showed its own box).
    CHostTask* Arm(const CSimOrderRequest& request, const std::string& strProduct, int nLotUnit);
    // One record of a product to every task of that product, with the
    // values it was made of.
    void Feed(const std::string& strProduct, const QuoteRecord* pRecord, const TickValues& values);
    // CheckSendOrder on every task that is sending.
    void SendDue();

    void Stop(size_t nIndex);
    void Start(size_t nIndex);
    // GetTaskRow's status string, Release, MakeTaskFromParam with it, and
    // its due orders handed over. false when the rule would not rebuild it:
    // the row is then gone.
    bool Restart(size_t nIndex);
    void Remove(size_t nIndex);
    void ReleaseAll();

    size_t Count() const { return m_arrTasks.size(); }
    const CHostTask& At(size_t nIndex) const { return *m_arrTasks[nIndex]; }
    bool Row(size_t nIndex, HostTaskRow& row) { return nIndex < m_arrTasks.size() && RowOf(*m_arrTasks[nIndex], row); }

private:
    void Enter(const CHostTask& task);
    bool RowOf(const CHostTask& task, HostTaskRow& out);
    void StartTask(CHostTask& task);
    void SendDue(CHostTask& task);

    CSimHost& m_host;
    IHostTaskEvents& m_events;
    ITradeRule* m_pRule = nullptr;
    std::vector<std::unique_ptr<CHostTask>> m_arrTasks;
    int m_nLastNumber = 0;
    size_t m_nBatchesSeen = 0;
};

// The pending orders a status parameter string lists in its progress section
// (count, time, then lots and price of each, then the record): how many, and
// their lots.
void PendingInProgress(const std::string& strStatusParam, int& nOrders, int& nLots);
