// How the parameter string's readers grow with the text: time per byte of a
// 1 MB status parameter string against time per byte of a 100-byte one.
#include <string>

#include "bench_host.h"
#include "params/rule_utility.h"

using namespace pov_bench;

namespace {

// A parameter string of at least nBytes: the panel's fields, then a status
// section whose pending orders fill it up (a 100-byte text has no room for
// one and carries the bare fields).
CString ParamTextOfSize(int nBytes) {
    std::string s =
        "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
    if (static_cast<int>(s.size()) < nBytes) {
        s += "_#F06=3,2024/01/02_09:00:00,";
        while (static_cast<int>(s.size()) < nBytes) s += "10,17500.0000,";
    }
    return CString(s.c_str(), static_cast<int>(s.size()));
}

void TextSizes(benchmark::internal::Benchmark* b) { b->RangeMultiplier(10)->Range(100, 1000000); }

void BM_ParseParamFields(benchmark::State& state) {
    PrepareProcess();
    const CString strText = ParamTextOfSize(static_cast<int>(state.range(0)));
    const RuleUtility utility;
    CStringArray arrValues;
    for (auto _ : state) {
        utility.ParseParamFields(strText, arrValues);
        benchmark::DoNotOptimize(arrValues.GetData());
        benchmark::ClobberMemory();
    }
    if (arrValues.GetSize() != 7) state.SkipWithError("not seven values");
    SetElements(state, strText.GetLength());
}
BENCHMARK(BM_ParseParamFields)->Apply(TextSizes)->ComputeStatistics("min", FastestOf);

// The status items of the same texts (LoadParam reads both), from the
// smallest that has a status section.
void BM_ParseStatusItems(benchmark::State& state) {
    PrepareProcess();
    const CString strText = ParamTextOfSize(static_cast<int>(state.range(0)));
    const RuleUtility utility;
    CStringArray arrItems;
    for (auto _ : state) {
        utility.ParseStatusItems(strText, arrItems);
        benchmark::DoNotOptimize(arrItems.GetData());
        benchmark::ClobberMemory();
    }
    SetElements(state, strText.GetLength());
}
BENCHMARK(BM_ParseStatusItems)->RangeMultiplier(10)->Range(1000, 1000000)->ComputeStatistics("min", FastestOf);

}  // namespace
