// How the order operations grow with the pending list: time per order at
// 100,000 pending orders against time per order at 10 must stay flat.
//
// The lists interleave what is selected with what is not (due / not due,
// trigger "trig-a" / "trig-b"): the case where taking orders out one position
// at a time moves the rest of the list again and again.
#include <memory>
#include <string>
#include <vector>

#include "bench_host.h"

using namespace pov_bench;

namespace {

void OrderSizes(benchmark::internal::Benchmark* b) { b->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000); }

// Half the orders due: they go to the host in one batch and are deleted, the
// other half stay in their order.
void BM_CheckSendOrder(benchmark::State& state) {
    UseDefaultMarketData();
    CBenchHost host;
    ArmSettings arm;
    arm.nVol = 2000000000;  // room for every order made
    CTaskPool pool(host, arm, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (CTask* pTask : pool.Tasks()) {
            pTask->ClearOrders();
            FillAlternatingOrders(host, pTask, pool.OrdersPerTask());
        }
        state.ResumeTiming();
        for (CTask* pTask : pool.Tasks()) {
            int nSent = 0;
            int nFlag2 = 0;
            benchmark::DoNotOptimize(pTask->CheckSendOrder(kCheckDate, kCheckTime, &nSent, &nFlag2));
        }
    }
    const long long nLeft = pool.Tasks().front()->PendingCount();
    if (nLeft != pool.OrdersPerTask() / 2) state.SkipWithError("the due half was not taken out");
    SetElements(state, pool.Elements());
}
BENCHMARK(BM_CheckSendOrder)->Apply(OrderSizes)->ComputeStatistics("min", FastestOf);

// One trigger's orders cancelled: half the list goes.
void BM_CancelOrder(benchmark::State& state) {
    UseDefaultMarketData();
    CBenchHost host;
    ArmSettings arm;
    arm.nVol = 2000000000;  // room for every order made
    CTaskPool pool(host, arm, static_cast<int>(state.range(0)));
    CString strTrigger("TRIG-A");  // ids compare without case
    for (auto _ : state) {
        state.PauseTiming();
        for (CTask* pTask : pool.Tasks()) {
            pTask->ClearOrders();
            FillAlternatingOrders(host, pTask, pool.OrdersPerTask());
        }
        state.ResumeTiming();
        for (CTask* pTask : pool.Tasks()) benchmark::DoNotOptimize(pTask->CancelOrder(strTrigger));
    }
    const long long nLeft = pool.Tasks().front()->PendingCount();
    if (nLeft != pool.OrdersPerTask() / 2) state.SkipWithError("the trigger's orders were not taken out");
    SetElements(state, pool.Elements());
}
BENCHMARK(BM_CancelOrder)->Apply(OrderSizes)->ComputeStatistics("min", FastestOf);

// One trigger's orders released (send times moved to now); nothing is
// removed, so the same list serves every iteration.
void BM_ReleaseOrders(benchmark::State& state) {
    UseDefaultMarketData();
    CBenchHost host;
    ArmSettings arm;
    arm.nVol = 2000000000;  // room for every order made
    CTask* pTask = NewArmedTask(host, arm);
    const int nOrders = static_cast<int>(state.range(0));
    FillAlternatingOrders(host, pTask, nOrders);
    CString strTrigger("TRIG-A");
    for (auto _ : state) benchmark::DoNotOptimize(pTask->ReleaseOrders(strTrigger));
    if (pTask->GetState() != 4) state.SkipWithError("nothing was released");
    ReleaseTask(pTask);
    SetElements(state, nOrders);
}
BENCHMARK(BM_ReleaseOrders)->Apply(OrderSizes)->ComputeStatistics("min", FastestOf);

// The host's row of a task with many pending orders: every order is written
// into the status parameter string.
void BM_GetTaskRow(benchmark::State& state) {
    UseDefaultMarketData();
    CBenchHost host;
    ArmSettings arm;
    arm.nVol = 100000000;
    CTask* pTask = NewArmedTask(host, arm);
    const int nOrders = static_cast<int>(state.range(0));
    FillAlternatingOrders(host, pTask, nOrders);
    TaskRow row{};
    pTask->GetTaskRow(&row);  // the display texts are built on the first call
    for (auto _ : state) {
        benchmark::DoNotOptimize(pTask->GetTaskRow(&row));
        benchmark::ClobberMemory();
    }
    // "10,17500.0000," per order behind the section's head.
    if (row.m_strStatusParam.GetLength() < nOrders * 14) state.SkipWithError("orders missing from the row");
    ReleaseTask(pTask);
    SetElements(state, nOrders);
}
BENCHMARK(BM_GetTaskRow)->Apply(OrderSizes)->ComputeStatistics("min", FastestOf);

// Status items: the sent count, a time, then lots and price per order.
std::vector<CString> StatusItems(int nItems) {
    std::vector<CString> arr;
    arr.reserve(static_cast<size_t>(nItems));
    arr.push_back("0");
    arr.push_back("2024/01/02_09:00:00");
    while (static_cast<int>(arr.size()) + 2 <= nItems) {
        arr.push_back("10");
        arr.push_back("17500.0000");
    }
    while (static_cast<int>(arr.size()) < nItems) arr.push_back("10");  // an item without a partner
    return arr;
}

// A rebuilt task's pending orders from its status items, on new tasks (as a
// task is when the host rebuilds it: one that has had orders is not rebuilt).
void BM_RestoreOrders(benchmark::State& state) {
    UseDefaultMarketData();
    CBenchHost host;
    ArmSettings arm;
    arm.nVol = 100000000;  // room for every rebuilt order
    const int nItems = static_cast<int>(state.range(0));
    std::unique_ptr<CTaskPool> pPool;
    CStringArray arrItems;
    for (const CString& s : StatusItems(nItems)) arrItems.Add(s);
    long long nElements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pPool.reset();
        pPool.reset(new CTaskPool(host, arm, nItems));
        state.ResumeTiming();
        for (CTask* pTask : pPool->Tasks()) benchmark::DoNotOptimize(pTask->RestoreOrders(&arrItems));
    }
    if (!pPool || pPool->Tasks().front()->PendingCount() != (nItems - 2) / 2) state.SkipWithError("orders not rebuilt");
    if (pPool) nElements = pPool->Elements();
    SetElements(state, nElements);
}
BENCHMARK(BM_RestoreOrders)->RangeMultiplier(10)->Range(10, 100000)->ComputeStatistics("min", FastestOf);

}  // namespace
