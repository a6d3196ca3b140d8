/*
 * Builds the state benchmarks measure against: a simulator with either default or enlarged market
 * data, tasks armed with an order, quote records to feed them, and pending orders queued by the
 * task's own logic. Each market data loader runs the once-only process setup first and remembers
 * which set is loaded, so repeated requests cost nothing. Arming and queueing go through the
 * task's ordinary calls, and a setup step that is checked and fails aborts the process. Small
 * helpers at the end turn timings and element counts into reported figures.
 */
#include "bench_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "sim/libs/market_data_set.h"
#include "sim/libs/vexproxy_sim.h"
#include "support/hosted_task.h"
#include "support/sim_order.h"
#include "support/test_clock.h"
#include "support/test_zone.h"

namespace pov_bench {

namespace {

enum class DataSet { kNone, kDefault, kScale };
// Changes only after a load has succeeded, so the loaders can trust it to skip work; a scale set
// also has to match in symbol count.
DataSet g_eLoaded = DataSet::kNone;
int g_nScaleSymbols = 0;

[[noreturn]] void Fail(const std::string& strWhat) {
    std::fprintf(stderr, "benchmark setup failed: %s\n", strWhat.c_str());
    std::abort();
}

}  // namespace

// Runs its body once per process, so later calls from the loaders do not reset the simulator
// again.
void PrepareProcess() {
    static bool s_bDone = false;
    if (s_bDone) return;
    pov_test::SetZone(pov_test::kTestZone);
    VexSimReset();
    VexSimSetRecording(false);
    s_bDone = true;
}

void UseDefaultMarketData() {
    PrepareProcess();
    if (g_eLoaded == DataSet::kDefault) return;
    if (!LoadDefaultMarketData()) Fail("default market data");
    g_eLoaded = DataSet::kDefault;
}

std::string ScaleSymbolCode(int i) {
    char szCode[16];
    // Pads to five digits: 7 gives B00007, while 100000 gives the longer B100000, which still fits
    // the buffer.
    std::snprintf(szCode, sizeof szCode, "B%05d", i);
    return szCode;
}

void UseScaleMarketData(int nSymbols) {
    PrepareProcess();
    if (g_eLoaded == DataSet::kScale && g_nScaleSymbols == nSymbols) return;
    if (!LoadDefaultMarketData()) Fail("default market data");
    std::string strText;
    // A line with a five-digit code takes 85 bytes, so 100 per symbol lets the text grow without
    // reallocating.
    strText.reserve(static_cast<size_t>(nSymbols) * 100);
    for (int i = 0; i < nSymbols; ++i) {
        const std::string strCode = ScaleSymbolCode(i);
        strText +=
            "symbol " + strCode + ".TF exchange=2 type=2 dp=0 ticks=2 lot=1 name=" + strCode + " sessions=0845-1345\n";
    }
    std::string strError;
    if (!MergeMarketDataText(strText.c_str(), &strError)) Fail("scale market data: " + strError);
    g_eLoaded = DataSet::kScale;
    g_nScaleSymbols = nSymbols;
}

CString ParamString(const ArmSettings& arm, const CString& strTaskID) {
    CString s;
    s.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=%s_#F03=%s_#F04=%s_#F05=%s", arm.pszDirect, arm.pszStep,
             arm.pszPercent, strTaskID.GetString());
    // A null status leaves F06 out altogether, instead of passing an empty field.
    if (arm.pszStatus != nullptr) s.AppendFormat("_#F06=%s", arm.pszStatus);
    return s;
}

CTask* NewArmedTask(CBenchHost& host, const ArmSettings& arm, bool bSubscribe) {
    CTask* pTask = pov_test::NewHostedTask(host);
    if (pTask == nullptr) Fail("out of memory making a task");
    if (bSubscribe) {
        void* hSymbol = VexGetSymbol(arm.pszProdID);
        if (hSymbol == nullptr) Fail(std::string("no symbol handle for ") + arm.pszProdID);
        pTask->SetSymbolHandle(0, hSymbol);
        pTask->SubscribeSymbol(hSymbol, true);
    }
    // One id serves both SetTaskIds and field F05 of the parameter string, so the two agree.
    const CString strTaskID = pov::NewGuidText();
    pTask->SetTaskIds("POV-RULE", strTaskID);

    // A futures buy order, fixed price, as the order ticket hands it over.
    CSimOrderRequest& r = host.m_request;
    pov_test::SetStandardOrder(r);
    r.m_strProdID = arm.pszProdID;
    r.m_strProdName = arm.pszProdID;
    r.m_nVol = arm.nVol;
    r.m_strTradeText = "buy TXF";
    pTask->SetTaskData(ParamString(arm, strTaskID), &r, pov::Time64());
    return pTask;
}

void ReleaseTask(CTask* pTask) {
    if (pTask) pTask->Release();
}

// The total volume comes before the single trade's volume in the arguments; both are ints, so
// swapping them would compile.
CQuoteBytes TickRecord(const char* pszCode, std::int16_t nExchange, int nTime, int nVol52, int nVol51,
                       std::int32_t nPrice) {
    TradeTickFields f;
    f.nRecType = 1;
    f.nExchangeID = nExchange;
    f.strSymbol = pszCode;
    f.nTime = nTime;
    f.nPrice = nPrice;
    f.nState = 1;
    f.nVolume = nVol51;
    f.nTotalVolume = nVol52;
    return BuildTradeTickRecord(f);
}

BOOL CheckRecord(CTask* pTask, const QuoteRecord* pRecord) {
    int nTriggered = 0;
    int nMode = 0;
    CString strTriggerID;
    const BOOL b = pTask->CheckTask(pRecord, &nTriggered, &nMode, &strTriggerID);
    benchmark::DoNotOptimize(nTriggered);
    benchmark::DoNotOptimize(nMode);
    return b;
}

// Queues one order by moving the clock to tSendTime and feeding volume ticks until a slice is due.
// The guard covers the whole call, and the host's contract information is taken away only for the
// ticks and put back before TradeVolDivide.
void AddPendingOrder(CBenchHost& host, CTask* pTask, INT64 tSendTime, const CString& strTriggerID) {
    const pov_test::CTestClockGuard clock;
    pov_test::Now() = tSendTime;
    CSimContractInfo* pContractInfo = host.m_service.ContractInfo();
    host.m_service.SetContractInfo(nullptr);
    // A volume far on starts a new base below it, as a new day's would.
    const double fBase = pTask->Lots().dMarketTotalVol;
    // The 1e9 limit also keeps the sum below within int. From a total of 1000, the next record
    // carries 1200.
    if (fBase == 0.0 || fBase > 1e9) CheckRecord(pTask, TickRecord("TXF", 2, 100000, 1000, 0).Record());
    const int nVol = static_cast<int>(pTask->Lots().dMarketTotalVol) + 200;
    CheckRecord(pTask, TickRecord("TXF", 2, 100000, nVol, 0).Record());
    host.m_service.SetContractInfo(pContractInfo);
    const INT_PTR nBefore = pTask->PendingCount();
    // The order of the tests matters: TradeVolDivide runs only when exactly one slice is due, and
    // the count is read after it.
    if (pTask->Lots().m_nSliceDue != 1 || pTask->TradeVolDivide(strTriggerID, 17500.0) == 0 ||
        pTask->PendingCount() != nBefore + 1)
        Fail("an order the task did not make");
}

// Five orders give three due ones under trig-a and two later ones under trig-b, interleaved.
void FillAlternatingOrders(CBenchHost& host, CTask* pTask, int nOrders) {
    static const CString s_strA("trig-a");
    static const CString s_strB("trig-b");
    for (int i = 0; i < nOrders; ++i) {
        const bool bEven = i % 2 == 0;
        AddPendingOrder(host, pTask, bEven ? kSendDue : kSendLater, bEven ? s_strA : s_strB);
    }
}

CTaskPool::CTaskPool(CBenchHost& host, const ArmSettings& arm, int nOrdersPerTask)
    : m_nOrdersPerTask(nOrdersPerTask < 1 ? 1 : nOrdersPerTask) {
    // The divisor is already at least 1. More orders per task than kElementsPerRound would divide
    // to 0, so one task is still made. The tasks start without queued orders from here.
    const int nTasks = kElementsPerRound / m_nOrdersPerTask < 1 ? 1 : kElementsPerRound / m_nOrdersPerTask;
    m_arrTasks.reserve(static_cast<size_t>(nTasks));
    for (int i = 0; i < nTasks; ++i) m_arrTasks.push_back(NewArmedTask(host, arm));
}

CTaskPool::~CTaskPool() {
    for (CTask* pTask : m_arrTasks) ReleaseTask(pTask);
}

double FastestOf(const std::vector<double>& arrValues) {
    // An empty list gives 0.0, since its end iterator must not be dereferenced.
    return arrValues.empty() ? 0.0 : *std::min_element(arrValues.begin(), arrValues.end());
}

// nElements is the count per iteration: 500 elements over 10 iterations report 5000 items, while
// the counter is set to 500.
void SetElements(benchmark::State& state, long long nElements) {
    state.counters["elements"] = benchmark::Counter(static_cast<double>(nElements));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * nElements);
}

}  // namespace pov_bench
