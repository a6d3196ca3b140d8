// The per-quote path: CheckTask on the records the host hands a task most
// often, CheckSendOrder as the host calls it while nothing is pending, and
// the floors beside them: the work no implementation can avoid for a record
// that does not trigger (its log line and one hash look-up of its symbol),
// with the line formatted by snprintf (the first floor) and by std::to_chars
// (the floor of the formatting the C library itself cannot beat).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_host.h"

using namespace pov_bench;

namespace {

// The armed order of every case: TXF.TF, step 200, 10 %, sent directly.
struct QuoteCase {
    CBenchHost host;
    CTask* pTask = nullptr;
    QuoteCase() {
        UseDefaultMarketData();
        ArmSettings arm;
        arm.nVol = 2000000000;  // never used up, so every trigger makes its slice
        pTask = NewArmedTask(host, arm, true);
    }
    ~QuoteCase() { ReleaseTask(pTask); }
    BOOL Check(const QuoteRecord* pRecord) { return CheckRecord(pTask, pRecord); }
    // Outside the timed part: a call a profile of the timed calls leaves out.
    void Prime(const QuoteRecord* pRecord) {
        int nTriggered = 0;
        int nMode = 0;
        CString strTriggerID;
        pTask->CheckTask(pRecord, &nTriggered, &nMode, &strTriggerID);
    }
};

// In session, the cumulative volume below the next step: the common case.
void BM_CheckTask_NoTrigger(benchmark::State& state) {
    QuoteCase c;
    const CQuoteBytes record = TickRecord("TXF", 2, 100000, 2305, 5);
    c.Prime(record.Record());  // takes the base 2300: later records do not trigger
    for (auto _ : state) benchmark::DoNotOptimize(c.Check(record.Record()));
    if (c.pTask->Lots().m_nSliceDue != 0 || c.pTask->PendingCount() != 0) state.SkipWithError("a record triggered");
    SetElements(state, 1);
}
BENCHMARK(BM_CheckTask_NoTrigger)->ComputeStatistics("min", FastestOf);

// Every record one step further on: each triggers and makes one slice. The
// orders made are cleared outside the timed part once per lap of the ring.
void BM_CheckTask_TriggerOneSlice(benchmark::State& state) {
    QuoteCase c;
    constexpr int kRing = 1000;
    std::vector<CQuoteBytes> arrRecords;
    arrRecords.reserve(kRing);
    // The lap's first record carries a whole step as its own trade, so that
    // with the base forgotten it triggers at once, as every later one does.
    for (int i = 0; i < kRing; ++i) arrRecords.push_back(TickRecord("TXF", 2, 100000, 1000000 + 200 * i, 200));
    size_t nNext = 0;
    long long nSlices = 0;
    for (auto _ : state) {
        if (nNext == arrRecords.size()) {
            state.PauseTiming();
            nSlices += c.pTask->PendingCount();
            // The lap's first record is below the base: a new base, and a
            // trigger at once.
            c.pTask->ClearOrders();
            nNext = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(c.Check(arrRecords[nNext++].Record()));
    }
    nSlices += c.pTask->PendingCount();
    if (nSlices != static_cast<long long>(state.iterations())) state.SkipWithError("not one slice per record");
    SetElements(state, 1);
}
BENCHMARK(BM_CheckTask_TriggerOneSlice)->ComputeStatistics("min", FastestOf);

// A record of a symbol the task does not trade.
void BM_CheckTask_OtherSymbol(benchmark::State& state) {
    QuoteCase c;
    const CQuoteBytes record = TickRecord("2330", 1, 100000, 2305, 5, 60000);
    for (auto _ : state) benchmark::DoNotOptimize(c.Check(record.Record()));
    SetElements(state, 1);
}
BENCHMARK(BM_CheckTask_OtherSymbol)->ComputeStatistics("min", FastestOf);

// The traded symbol between its day and evening sessions: refused, with the
// level-2 line.
void BM_CheckTask_OutsideSession(benchmark::State& state) {
    QuoteCase c;
    const CQuoteBytes record = TickRecord("TXF", 2, 140000, 2305, 5);
    for (auto _ : state) benchmark::DoNotOptimize(c.Check(record.Record()));
    SetElements(state, 1);
}
BENCHMARK(BM_CheckTask_OutsideSession)->ComputeStatistics("min", FastestOf);

// The floor of a record that does not trigger: its log line, as CheckTask
// writes it, formatted with snprintf into a buffer, and one look-up of the
// record's symbol in a hash table of the symbols in use.
void BM_Floor_LogLineAndLookup(benchmark::State& state) {
    UseDefaultMarketData();
    const CQuoteBytes record = TickRecord("TXF", 2, 100000, 2305, 5);
    const std::string strTaskID = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
    std::unordered_map<std::string, int> mapSymbols;
    const char* arrCodes[] = {"2330", "TXF", "TXO", "6999", "IBM", "AIG"};
    for (int i = 0; i < 6; ++i) mapSymbols.emplace(arrCodes[i], i);
    double fStep = 200.0;
    double fBase = 2300.0;
    double fVol = 2305.0;
    char szLine[256];
    for (auto _ : state) {
        const QuoteRecord* pRecord = record.Record();
        benchmark::DoNotOptimize(pRecord);
        benchmark::DoNotOptimize(fStep);
        benchmark::DoNotOptimize(fBase);
        benchmark::DoNotOptimize(fVol);
        const std::string strCode(pRecord->szSymbol, strnlen(pRecord->szSymbol, sizeof pRecord->szSymbol));
        auto it = mapSymbols.find(strCode);
        benchmark::DoNotOptimize(it);
        const int n = std::snprintf(szLine, sizeof szLine,
                                    "%s CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: %.0f + "
                                    "dMarketTotalVol: %.0f <= Vol: %.0f",
                                    strTaskID.c_str(), fStep, fBase, fVol);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    SetElements(state, 1);
}
BENCHMARK(BM_Floor_LogLineAndLookup)->ComputeStatistics("min", FastestOf);

// %.0f as the C library writes it: a whole number below 2^53 is its integer
// digits; any other value takes the library's exact conversion.
char* PutWholeNumber(char* p, char* pEnd, double f) {
    if (f == std::trunc(f) && std::fabs(f) < 9007199254740992.0 && !(f == 0.0 && std::signbit(f)))
        return std::to_chars(p, pEnd, static_cast<long long>(f)).ptr;
    const int n = std::snprintf(p, static_cast<size_t>(pEnd - p), "%.0f", f);
    return n < 0 ? p : p + n;
}

char* PutText(char* p, const char* psz, size_t n) {
    std::memcpy(p, psz, n);
    return p + n;
}

// The same floor with the same line bytes, the three numbers written with
// std::to_chars.
void BM_Floor_ToCharsLineAndLookup(benchmark::State& state) {
    UseDefaultMarketData();
    const CQuoteBytes record = TickRecord("TXF", 2, 100000, 2305, 5);
    const std::string strTaskID = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
    const std::string strHead = strTaskID + " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: ";
    std::unordered_map<std::string, int> mapSymbols;
    const char* arrCodes[] = {"2330", "TXF", "TXO", "6999", "IBM", "AIG"};
    for (int i = 0; i < 6; ++i) mapSymbols.emplace(arrCodes[i], i);
    double fStep = 200.0;
    double fBase = 2300.0;
    double fVol = 2305.0;
    char szLine[256];
    char* const pEnd = szLine + sizeof szLine;
    for (auto _ : state) {
        const QuoteRecord* pRecord = record.Record();
        benchmark::DoNotOptimize(pRecord);
        benchmark::DoNotOptimize(fStep);
        benchmark::DoNotOptimize(fBase);
        benchmark::DoNotOptimize(fVol);
        const std::string strCode(pRecord->szSymbol, strnlen(pRecord->szSymbol, sizeof pRecord->szSymbol));
        auto it = mapSymbols.find(strCode);
        benchmark::DoNotOptimize(it);
        char* p = PutText(szLine, strHead.data(), strHead.size());
        p = PutWholeNumber(p, pEnd, fStep);
        p = PutText(p, " + dMarketTotalVol: ", 20);
        p = PutWholeNumber(p, pEnd, fBase);
        p = PutText(p, " <= Vol: ", 9);
        p = PutWholeNumber(p, pEnd, fVol);
        *p = 0;
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    // The same bytes as the first floor's line.
    char szExpected[256];
    std::snprintf(szExpected, sizeof szExpected, "%s%.0f + dMarketTotalVol: %.0f <= Vol: %.0f", strHead.c_str(), fStep,
                  fBase, fVol);
    if (std::strcmp(szLine, szExpected) != 0) state.SkipWithError("not the line snprintf writes");
    SetElements(state, 1);
}
BENCHMARK(BM_Floor_ToCharsLineAndLookup)->ComputeStatistics("min", FastestOf);

// The host asks a sending task for its due orders again and again; most calls
// find none pending.
void BM_CheckSendOrder_NothingPending(benchmark::State& state) {
    QuoteCase c;
    for (auto _ : state) {
        int nSent = 0;
        int nFlag2 = 0;
        benchmark::DoNotOptimize(c.pTask->CheckSendOrder(kCheckDate, kCheckTime, &nSent, &nFlag2));
        benchmark::DoNotOptimize(nSent);
    }
    if (c.pTask->GetState() != 1) state.SkipWithError("the task did not go back to watching");
    SetElements(state, 1);
}
BENCHMARK(BM_CheckSendOrder_NothingPending)->ComputeStatistics("min", FastestOf);

// What keeps the copies a record reads true to their sources: the settings
// have one writer, CopySettingData, which takes every copy again (and its log
// line) each time it writes; the records pay nothing for it. Its cost, per
// call, beside the record path's.
void BM_CopySettingData_WithRefresh(benchmark::State& state) {
    QuoteCase c;
    for (auto _ : state) benchmark::DoNotOptimize(c.pTask->CopySettingData(&c.host.m_request));
    SetElements(state, 1);
}
BENCHMARK(BM_CopySettingData_WithRefresh)->ComputeStatistics("min", FastestOf);

}  // namespace
