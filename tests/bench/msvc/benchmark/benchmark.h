// The part of the benchmark library's interface that tests/bench uses, for
// the build for Microsoft's rules, which has no compiled C++ library to link
// the library itself against. The benchmark files are the same on both
// builds; this harness runs them the same way (one process, repetitions of
// every benchmark interleaved at random, the iteration count found on the
// first repetition and kept for the others) and writes the same JSON shape
// (aggregates mean, median, stddev and the benchmarks' own statistics).
//
// What differs, said in docs/performance.md too: times are the wall clock
// (QueryPerformanceCounter) while the benchmark runs, not the process's CPU
// time, which this system counts in scheduler ticks; --benchmark_filter
// takes a name's part (a leading '-' excludes), not a regular expression;
// the console shows one line per repetition, not the library's table.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace benchmark {

typedef std::int64_t IterationCount;

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

// Optimisation barriers: the value is taken to be read (and, when it is not
// const, written) by code the compiler cannot see.
template <class T>
inline void DoNotOptimize(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}
template <class T>
inline void DoNotOptimize(T& value) {
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*))
        asm volatile("" : "+r,m"(value) : : "memory");
    else
        asm volatile("" : "+m"(value) : : "memory");
}
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

class Counter {
public:
    Counter(double fValue = 0.0) : m_fValue(fValue) {}  // NOLINT: a counter is set from a number
    double Value() const { return m_fValue; }

private:
    double m_fValue;
};

// Named counters in the order they were first set.
class UserCounters {
public:
    Counter& operator[](const std::string& strName) {
        for (auto& rEntry : m_arrEntries)
            if (rEntry.first == strName) return rEntry.second;
        m_arrEntries.emplace_back(strName, Counter());
        return m_arrEntries.back().second;
    }
    const std::vector<std::pair<std::string, Counter>>& Entries() const { return m_arrEntries; }

private:
    std::vector<std::pair<std::string, Counter>> m_arrEntries;
};

namespace internal {

inline std::int64_t Ticks() {
    LARGE_INTEGER n;
    QueryPerformanceCounter(&n);
    return n.QuadPart;
}
inline double TicksPerSecond() {
    LARGE_INTEGER n;
    QueryPerformanceFrequency(&n);
    return static_cast<double>(n.QuadPart);
}

}  // namespace internal

class State {
public:
    State(IterationCount nIterations, const std::vector<std::int64_t>& arrArgs)
        : counters(), m_nMaxIterations(nIterations), m_arrArgs(arrArgs) {}

    // The loop's variable: never read, and its type says so.
    struct [[maybe_unused]] Value {};
    class StateIterator {
    public:
        explicit StateIterator(State* pState) : m_pState(pState), m_nLeft(pState ? pState->m_nMaxIterations : 0) {}
        Value operator*() const { return Value(); }
        StateIterator& operator++() {
            --m_nLeft;
            return *this;
        }
        bool operator!=(const StateIterator&) {
            if (m_nLeft > 0) return true;
            m_pState->FinishLoop();
            return false;
        }

    private:
        State* m_pState;
        IterationCount m_nLeft;
    };
    StateIterator begin() {
        StartLoop();
        return StateIterator(this);
    }
    StateIterator end() { return StateIterator(nullptr); }

    void PauseTiming() {
        m_nElapsed += internal::Ticks() - m_nStart;
        m_bRunning = false;
    }
    void ResumeTiming() {
        m_bRunning = true;
        m_nStart = internal::Ticks();
    }
    void SkipWithError(const char* pszMessage) {
        if (!m_bError) m_strError = pszMessage;
        m_bError = true;
    }
    void SetItemsProcessed(std::int64_t nItems) { m_nItems = nItems; }
    std::int64_t range(std::size_t i = 0) const { return i < m_arrArgs.size() ? m_arrArgs[i] : 0; }
    IterationCount iterations() const { return m_bFinished ? m_nMaxIterations : 0; }

    UserCounters counters;

    // For the runner.
    double Seconds() const { return static_cast<double>(m_nElapsed) / internal::TicksPerSecond(); }
    bool ErrorOccurred() const { return m_bError; }
    const std::string& ErrorMessage() const { return m_strError; }

private:
    void StartLoop() {
        m_nElapsed = 0;
        ResumeTiming();
    }
    void FinishLoop() {
        if (m_bFinished) return;
        if (m_bRunning) PauseTiming();
        m_bFinished = true;
    }

    IterationCount m_nMaxIterations;
    std::vector<std::int64_t> m_arrArgs;
    std::int64_t m_nStart = 0;
    std::int64_t m_nElapsed = 0;
    std::int64_t m_nItems = 0;
    bool m_bRunning = false;
    bool m_bFinished = false;
    bool m_bError = false;
    std::string m_strError;
};

typedef double(StatisticsFunc)(const std::vector<double>&);

namespace internal {

class Benchmark {
public:
    Benchmark(const char* pszName, void (*pfn)(State&)) : m_strName(pszName), m_pfn(pfn) {}

    Benchmark* Arg(std::int64_t n) {
        m_arrArgs.push_back(n);
        return this;
    }
    Benchmark* RangeMultiplier(int n) {
        m_nMultiplier = n;
        return this;
    }
    // lo, the powers of the multiplier between, hi.
    Benchmark* Range(std::int64_t nLow, std::int64_t nHigh) {
        m_arrArgs.push_back(nLow);
        for (std::int64_t n = 1; n < nHigh; n *= m_nMultiplier)
            if (n > nLow) m_arrArgs.push_back(n);
        if (nHigh != nLow) m_arrArgs.push_back(nHigh);
        return this;
    }
    Benchmark* Apply(void (*pfn)(Benchmark*)) {
        pfn(this);
        return this;
    }
    Benchmark* Unit(TimeUnit eUnit) {
        m_eUnit = eUnit;
        return this;
    }
    Benchmark* Iterations(IterationCount n) {
        m_nIterations = n;
        return this;
    }
    Benchmark* ComputeStatistics(const std::string& strName, StatisticsFunc* pfn) {
        m_arrStatistics.emplace_back(strName, pfn);
        return this;
    }

    const std::string& Name() const { return m_strName; }
    void (*Function() const)(State&) { return m_pfn; }
    const std::vector<std::int64_t>& Args() const { return m_arrArgs; }
    TimeUnit GetUnit() const { return m_eUnit; }
    IterationCount FixedIterations() const { return m_nIterations; }
    const std::vector<std::pair<std::string, StatisticsFunc*>>& Statistics() const { return m_arrStatistics; }

private:
    std::string m_strName;
    void (*m_pfn)(State&);
    std::vector<std::int64_t> m_arrArgs;
    int m_nMultiplier = 8;
    TimeUnit m_eUnit = kNanosecond;
    IterationCount m_nIterations = 0;
    std::vector<std::pair<std::string, StatisticsFunc*>> m_arrStatistics;
};

inline std::vector<Benchmark*>& Registry() {
    static std::vector<Benchmark*> s_arr;
    return s_arr;
}

inline Benchmark* Register(Benchmark* p) {
    Registry().push_back(p);
    return p;
}

int RunMain(int argc, char** argv);

}  // namespace internal
}  // namespace benchmark

#define BENCHMARK_NAME_JOIN2(a, b) a##b
#define BENCHMARK_NAME_JOIN(a, b) BENCHMARK_NAME_JOIN2(a, b)
#define BENCHMARK(fn)                                                                                       \
    static ::benchmark::internal::Benchmark* BENCHMARK_NAME_JOIN(s_benchmark_, __LINE__) [[maybe_unused]] = \
        ::benchmark::internal::Register(new ::benchmark::internal::Benchmark(#fn, fn))
#define BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return ::benchmark::internal::RunMain(argc, argv); }
