// Many tasks in one process, each armed on its own symbol and fed that
// symbol's records: what one record costs among 10,000 tasks against among
// one, and what an idle task keeps in memory.
//
// This file is linked first, so that its memory figure is taken while the
// heap is still fresh; the heap is also trimmed before each reading.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_host.h"
#include "process_memory.h"

using namespace pov_bench;

namespace {

constexpr int kScaleTasks = 10000;

ArmSettings SpecOf(const std::string& strFullCode) {
    ArmSettings arm;
    arm.pszProdID = strFullCode.c_str();
    arm.nVol = 10000000;
    return arm;
}

// nTasks tasks, one per scale symbol, and the record they are fed: in session
// and below the next step, so that no record triggers. The host hands a task
// the record it has just received, so the record is one buffer, still in the
// cache, into which each call writes its symbol's code (as a feed would),
// and what the task count changes is the tasks' own data alone.
struct Population {
    CBenchHost host;
    std::vector<std::string> arrCodes;  // full codes
    std::vector<std::array<char, sizeof(QuoteRecord::szSymbol)>> arrSymbolFields;
    std::vector<unsigned char> arrRecord;
    std::vector<CTask*> arrTasks;

    explicit Population(int nTasks) {
        UseScaleMarketData(kScaleTasks);
        arrCodes.reserve(static_cast<size_t>(nTasks));
        arrSymbolFields.reserve(static_cast<size_t>(nTasks));
        arrTasks.reserve(static_cast<size_t>(nTasks));
        for (int i = 0; i < nTasks; ++i) {
            const std::string strCode = ScaleSymbolCode(i);
            arrCodes.push_back(strCode + ".TF");
            std::array<char, sizeof(QuoteRecord::szSymbol)> field{};
            std::memcpy(field.data(), strCode.data(), std::min(strCode.size(), field.size()));
            arrSymbolFields.push_back(field);
        }
        arrRecord = TickRecord("", 2, 100000, 2305, 5).Bytes();
    }
    ~Population() {
        for (CTask* pTask : arrTasks) ReleaseTask(pTask);
    }
    void MakeTasks() {
        for (const std::string& strCode : arrCodes) arrTasks.push_back(NewArmedTask(host, SpecOf(strCode), true));
    }
    const QuoteRecord* RecordOf(size_t i) {
        std::memcpy(arrRecord.data() + offsetof(QuoteRecord, szSymbol), arrSymbolFields[i].data(),
                    sizeof(QuoteRecord::szSymbol));
        return reinterpret_cast<const QuoteRecord*>(arrRecord.data());
    }
    // The first record of each task, outside the timed part.
    void FeedFirst(size_t i) {
        int nTriggered = 0;
        int nMode = 0;
        CString strTriggerID;
        arrTasks[i]->CheckTask(RecordOf(i), &nTriggered, &nMode, &strTriggerID);
    }
    BOOL Feed(size_t i) { return CheckRecord(arrTasks[i], RecordOf(i)); }
};

// Resident and heap bytes per task: after the tasks are made and armed
// (idle, no record seen yet), and after each has seen its first record
// (its base taken and its sessions cached). The figures include the
// stand-in market-data proxy's record of each task's symbol handle.
void BM_Scale_IdleTaskMemory(benchmark::State& state) {
    for (auto _ : state) {
        Population pop(kScaleTasks);
        TrimHeap();
        const long long nResident0 = ResidentBytes();
        const long long nHeap0 = HeapInUseBytes();
        pop.MakeTasks();
        const long long nResident1 = ResidentBytes();
        const long long nHeap1 = HeapInUseBytes();
        for (size_t i = 0; i < pop.arrTasks.size(); ++i) pop.FeedFirst(i);
        const long long nResident2 = ResidentBytes();
        const long long nHeap2 = HeapInUseBytes();
        const double n = kScaleTasks;
        state.counters["rss_per_task_armed"] = static_cast<double>(nResident1 - nResident0) / n;
        state.counters["heap_per_task_armed"] = static_cast<double>(nHeap1 - nHeap0) / n;
        state.counters["rss_per_task_fed"] = static_cast<double>(nResident2 - nResident0) / n;
        state.counters["heap_per_task_fed"] = static_cast<double>(nHeap2 - nHeap0) / n;
        state.counters["tasks"] = n;
        if (nResident0 < 0) state.SkipWithError("no resident size");
    }
}
BENCHMARK(BM_Scale_IdleTaskMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One CheckTask per iteration, on the tasks in a fixed shuffled order, as
// records of many symbols arrive mixed at the open.
void BM_Scale_CheckTask(benchmark::State& state) {
    const int nTasks = static_cast<int>(state.range(0));
    Population pop(nTasks);
    pop.MakeTasks();
    for (size_t i = 0; i < pop.arrTasks.size(); ++i) pop.FeedFirst(i);  // bases taken, sessions cached
    std::vector<size_t> arrOrder(pop.arrTasks.size());
    for (size_t i = 0; i < arrOrder.size(); ++i) arrOrder[i] = i;
    std::mt19937 rng(20240102);
    std::shuffle(arrOrder.begin(), arrOrder.end(), rng);
    size_t nNext = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pop.Feed(arrOrder[nNext]));
        if (++nNext == arrOrder.size()) nNext = 0;
    }
    for (CTask* pTask : pop.arrTasks)
        if (!(pTask->PendingCount() == 0)) state.SkipWithError("a record triggered");
    SetElements(state, 1);
}
BENCHMARK(BM_Scale_CheckTask)->Arg(1)->Arg(100)->Arg(kScaleTasks)->ComputeStatistics("min", FastestOf);

}  // namespace
