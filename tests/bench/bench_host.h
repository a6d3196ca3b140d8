// What every benchmark stands on: a simulated host whose log receives every
// line and keeps none and whose order panel counts what it is handed, tasks
// made and armed in the order task creation uses, and records packed as the
// host hands them over.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sim/feed/quote_builder.h"
#include "sim/host/sim_host.h"
#include "task/pov_task.h"

namespace pov_bench {

typedef CduVovidOvir_Pelk_POVCheckPrice CTask;

// The process's zone is fixed (UTC+8 all year) and the market-data proxy
// records no calls, so that runs compare across machines and stay flat.
void PrepareProcess();

// The shipped data set; or the shipped set plus nSymbols futures "B00000.TF",
// "B00001.TF", ... with one day session 08:45-13:45. Loaded only when the
// current data differ.
void UseDefaultMarketData();
void UseScaleMarketData(int nSymbols);
// The code of scale symbol i without its exchange ("B00042").
std::string ScaleSymbolCode(int i);

// Its order panel counts every batch of due orders and copies none, and its
// contract information keeps no product text: a host that has copied what it
// needs, so that the benchmarks time the task's work.
class CBenchHost : public CSimHost {
public:
    CBenchHost() {
        m_log.SetKeep(false);
        m_panel.SetKeep(false);
        m_contractInfo.SetKeepProduct(false);
    }
};

// The settings of one armed order.
struct ArmSettings {
    const char* pszProdID = "TXF.TF";
    int nVol = 50;  // contracts; a futures contract is one lot
    const char* pszDirect = "1";
    const char* pszStep = "200";
    const char* pszPercent = "10";
    const char* pszStatus = nullptr;  // an F06 value, for a rebuilt task
};

// "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=.._#F03=.._#F04=.._#F05=<id>[_#F06=..]"
CString ParamString(const ArmSettings& arm, const CString& strTaskID);

// A task made and armed as task creation does it: services, symbol handle and
// subscription (when bSubscribe), identity, settings. Ends with ReleaseTask.
CTask* NewArmedTask(CBenchHost& host, const ArmSettings& arm, bool bSubscribe = false);
void ReleaseTask(CTask* pTask);

// A quote-and-tick record: trading state 1, trade of nVol51, cumulative nVol52.
CQuoteBytes TickRecord(const char* pszCode, std::int16_t nExchange, int nTime, int nVol52, int nVol51,
                       std::int32_t nPrice = 17500);

// CheckTask as the host calls it, with the three out-values. Out of line (its
// own file), so that a profile can collect the timed calls alone
// (valgrind --toggle-collect='pov_bench::CheckRecord*').
BOOL CheckRecord(CTask* pTask, const QuoteRecord* pRecord);

// 2024-01-02 09:00:00 in the process's zone, and the arguments of
// CheckSendOrder for 12:00:00 that day: an order stamped at kSendDue is due,
// one stamped at kSendLater (a day later) is not.
constexpr INT64 kSendDue = 1704157200;
constexpr INT64 kSendLater = kSendDue + 86400;
constexpr int kCheckDate = 20240102;
constexpr int kCheckTime = 120000;

// A pending order of one slice made as the task makes it, stamped tSendTime:
// a record of the task's product (TXF.TF, a step of 200) one step on leaves
// the step due while the host gives no contract information, and
// TradeVolDivide makes it under strTriggerID.
void AddPendingOrder(CBenchHost& host, CTask* pTask, INT64 tSendTime, const CString& strTriggerID);
// nOrders pending orders of one slice whose trigger ids alternate "trig-a",
// "trig-b" and whose send times alternate due, not due (starting with due).
void FillAlternatingOrders(CBenchHost& host, CTask* pTask, int nOrders);

// Tasks whose orders an operation removes, rebuilt outside the timed part
// between rounds. Each round holds about kElementsPerRound orders in all, so
// every size handles about the same amount of work per timed round.
class CTaskPool {
public:
    static constexpr int kElementsPerRound = 100000;
    CTaskPool(CBenchHost& host, const ArmSettings& arm, int nOrdersPerTask);
    ~CTaskPool();
    CTaskPool(const CTaskPool&) = delete;
    CTaskPool& operator=(const CTaskPool&) = delete;
    const std::vector<CTask*>& Tasks() const { return m_arrTasks; }
    long long Elements() const { return static_cast<long long>(m_arrTasks.size()) * m_nOrdersPerTask; }
    int OrdersPerTask() const { return m_nOrdersPerTask; }

private:
    std::vector<CTask*> m_arrTasks;
    int m_nOrdersPerTask;
};

// The fastest repetition, reported beside the median: on a shared machine
// noise only ever adds time, so the fastest runs compare best.
double FastestOf(const std::vector<double>& arrValues);

// Elements (orders, items, bytes) one timed iteration handles: the report
// script divides the time of an iteration by it.
void SetElements(benchmark::State& state, long long nElements);

}  // namespace pov_bench
