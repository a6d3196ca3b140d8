// The harness's runner for the build for Microsoft's rules: the command
// options scripts/bench.sh passes, the runs, and the JSON report in the
// benchmark library's shape (the fields the script reads, and the context).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace benchmark {
namespace internal {

namespace {

// Upper end of the search in RunRepetition: a run of this many iterations is kept even when it is
// shorter than the minimum time, so a body that costs next to nothing cannot keep the search
// going.
constexpr IterationCount kMaxIterations = 1000000000;

struct Options {
    std::string strFilter;
    int nRepetitions = 1;
    bool bInterleave = false;
    bool bAggregatesOnly = false;
    double fMinTime = 0.5;
    std::string strOut;
};

// One benchmark with one argument (or none), as the report names it.
struct Instance {
    // Borrowed from Registry(); nothing here frees it.
    Benchmark* pBenchmark = nullptr;
    bool bHasArg = false;
    std::int64_t nArg = 0;
    std::string strName;
    // Zero means the count is still to be found, and RunRepetition tests for exactly that.
    IterationCount nIterations = 0;  // found on the first repetition
    struct Run {
        IterationCount nIterations = 0;
        double fSeconds = 0.0;
        UserCounters counters;
        bool bError = false;
        std::string strError;
    };
    // One entry per repetition in the order they ran, failed ones included; the shorter tries of
    // the search are not kept.
    std::vector<Run> arrRuns;
};

// Goes through a double, so whole numbers are exact up to 2^53. The longest 64-bit value takes 20
// characters and the ending zero, which fits the buffer.
std::string NumberText(std::int64_t n) {
    char sz[24];
    std::snprintf(sz, sizeof sz, "%.0f", static_cast<double>(n));
    return sz;
}

// The '=' must follow the name directly. So "--benchmark_out" does not match
// "--benchmark_out_format=json", where '_' comes next, and ReadOptions may test the names in any
// order. strValue is left alone when the result is false.
bool ReadOption(const char* pszArg, const char* pszName, std::string& strValue) {
    const size_t n = std::strlen(pszName);
    if (std::strncmp(pszArg, pszName, n) != 0 || pszArg[n] != '=') return false;
    strValue = pszArg + n + 1;
    return true;
}

// The first unknown option ends the reading with false, and RunMain then runs nothing. An option
// given twice keeps its last value.
bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string strValue;
        if (ReadOption(argv[i], "--benchmark_filter", strValue)) {
            options.strFilter = strValue;
        } else if (ReadOption(argv[i], "--benchmark_repetitions", strValue)) {
            // atoi gives 0 for text that is no number; at least one repetition is needed, because
            // RunMain reads back the run it has just made.
            options.nRepetitions = std::max(1, std::atoi(strValue.c_str()));
        } else if (ReadOption(argv[i], "--benchmark_enable_random_interleaving", strValue)) {
            options.bInterleave = strValue == "true";
        } else if (ReadOption(argv[i], "--benchmark_report_aggregates_only", strValue)) {
            options.bAggregatesOnly = strValue == "true";
        } else if (ReadOption(argv[i], "--benchmark_min_time", strValue)) {
            // Text without a number gives 0, and then the very first run already meets the
            // minimum.
            options.fMinTime = std::strtod(strValue.c_str(), nullptr);  // "0.25" or "0.25s"
        } else if (ReadOption(argv[i], "--benchmark_out", strValue)) {
            options.strOut = strValue;
        } else if (ReadOption(argv[i], "--benchmark_out_format", strValue)) {
            if (strValue != "json") {
                std::fprintf(stderr, "only the json format is written\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

// A part of the name; "-part" leaves out the names that hold it.
bool Selected(const std::string& strName, const std::string& strFilter) {
    if (strFilter.empty()) return true;
    if (strFilter[0] == '-') return strName.find(strFilter.substr(1)) == std::string::npos;
    // A plain substring test: "Check/8" selects "Check/80" as well.
    return strName.find(strFilter) != std::string::npos;
}

// The filter sees the finished name, so it can pick out an argument or a fixed count too. A
// benchmark "Check" with arguments 8 and 64 and 5 fixed iterations gives "Check/8/iterations:5"
// and "Check/64/iterations:5".
std::vector<Instance> MakeInstances(const Options& options) {
    std::vector<Instance> arr;
    for (Benchmark* p : Registry()) {
        std::vector<std::int64_t> arrArgs = p->Args();
        const bool bHasArg = !arrArgs.empty();
        if (!bHasArg) arrArgs.push_back(0);
        for (std::int64_t nArg : arrArgs) {
            Instance instance;
            instance.pBenchmark = p;
            instance.bHasArg = bHasArg;
            instance.nArg = nArg;
            instance.strName = p->Name();
            if (bHasArg) instance.strName += "/" + NumberText(nArg);
            if (p->FixedIterations() > 0) instance.strName += "/iterations:" + NumberText(p->FixedIterations());
            if (Selected(instance.strName, options.strFilter)) arr.push_back(std::move(instance));
        }
    }
    return arr;
}

// Each call builds a new State, so time, counters and error start afresh. The whole benchmark
// function runs again, with whatever it prepares outside its loop, for every try of the search.
Instance::Run RunOnce(Instance& instance, IterationCount nIterations) {
    std::vector<std::int64_t> arrArgs;
    if (instance.bHasArg) arrArgs.push_back(instance.nArg);
    State state(nIterations, arrArgs);
    instance.pBenchmark->Function()(state);
    Instance::Run run;
    run.nIterations = nIterations;
    run.fSeconds = state.Seconds();
    run.counters = state.counters;
    run.bError = state.ErrorOccurred();
    run.strError = state.ErrorMessage();
    return run;
}

// The first repetition grows the iteration count until a run lasts the
// minimum time; the later ones run that count.
void RunRepetition(Instance& instance, const Options& options) {
    // The count is set, so this repetition is a single run, kept however long it takes.
    if (instance.nIterations > 0) {
        instance.arrRuns.push_back(RunOnce(instance, instance.nIterations));
        return;
    }
    const IterationCount nFixed = instance.pBenchmark->FixedIterations();
    IterationCount n = nFixed > 0 ? nFixed : 1;
    for (;;) {
        Instance::Run run = RunOnce(instance, n);
        // A fixed count is run once, whatever its time. An error also ends the search, and the
        // count it happened at then serves the later repetitions.
        if (nFixed > 0 || run.bError || run.fSeconds >= options.fMinTime || n >= kMaxIterations) {
            instance.nIterations = n;
            instance.arrRuns.push_back(std::move(run));
            return;
        }
        // Aims 40% past the minimum, so the next run is likely to be long enough. With a minimum
        // of 0.5 s, 100 iterations in 0.2 s give 0.7 / 0.2 = 3.5, so 350 come next. The lower
        // bound of 1e-9 keeps a run of zero ticks from dividing by zero.
        double fFactor = options.fMinTime * 1.4 / std::max(run.fSeconds, 1e-9);
        // A run under a tenth of the minimum says too little to project from: 0.01 s of 0.5 s
        // would ask for 70 times as many, and gets 10 times instead.
        if (run.fSeconds / options.fMinTime <= 0.1) fFactor = 10.0;
        // At least one more iteration, or the search could stand still: from n = 1 a factor of 1.5
        // gives 1.5, which the cast below would cut back to 1.
        const double fNext = std::max(fFactor * static_cast<double>(n), static_cast<double>(n) + 1.0);
        // Compared as doubles before the cast, so a value beyond the integer's range is never
        // converted.
        n = fNext >= static_cast<double>(kMaxIterations) ? kMaxIterations : static_cast<IterationCount>(fNext);
    }
}

// Units in one second, by which TimePerIteration multiplies. The default branch serves
// nanoseconds, and UnitName must keep the same cases or the report would label its times wrongly.
double UnitScale(TimeUnit eUnit) {
    switch (eUnit) {
        case kMicrosecond:
            return 1e6;
        case kMillisecond:
            return 1e3;
        case kSecond:
            return 1.0;
        default:
            return 1e9;
    }
}

const char* UnitName(TimeUnit eUnit) {
    switch (eUnit) {
        case kMicrosecond:
            return "us";
        case kMillisecond:
            return "ms";
        case kSecond:
            return "s";
        default:
            return "ns";
    }
}

// Builds the report as one string. It places the commas between the fields of one object only;
// commas between objects, and the brackets around them, are the caller's, and objects with fields
// do not nest because there is a single m_bFirst.
class CJsonWriter {
public:
    // Appended without quotes or escapes, so the caller must pass text that is valid JSON where it
    // lands.
    void Raw(const std::string& s) { m_strText += s; }
    void Text(const std::string& s) {
        m_strText += '"';
        for (char ch : s) {
            if (ch == '"' || ch == '\\') m_strText += '\\';
            // Control characters are dropped, not escaped. Without the cast, bytes from 0x80 up
            // would be negative where char is signed and would be lost too.
            if (static_cast<unsigned char>(ch) >= 0x20) m_strText += ch;
        }
        m_strText += '"';
    }
    void Number(double f) {
        char sz[40];
        // JSON has no form for infinity or NaN, so these are written as 0.
        std::snprintf(sz, sizeof sz, "%.10g", std::isfinite(f) ? f : 0.0);
        m_strText += sz;
    }
    // The separator goes before the name, so no comma trails after the last field. A value must be
    // written next.
    void Field(const char* pszName) {
        m_strText += m_bFirst ? "\n      " : ",\n      ";
        m_bFirst = false;
        Text(pszName);
        m_strText += ": ";
    }
    void Open() {
        m_strText += "    {";
        m_bFirst = true;
    }
    void Close() { m_strText += "\n    }"; }
    const std::string& Result() const { return m_strText; }

private:
    std::string m_strText;
    // Starts true for Context, which writes its opening brace with Raw and never calls Open.
    bool m_bFirst = true;
};

double Mean(const std::vector<double>& arr) {
    double f = 0.0;
    for (double x : arr) f += x;
    return arr.empty() ? 0.0 : f / static_cast<double>(arr.size());
}
// Takes a copy because sorting reorders it, while the caller's values stay in repetition order.
// For an even count the middle two are averaged: 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> arr) {
    if (arr.empty()) return 0.0;
    std::sort(arr.begin(), arr.end());
    const size_t n = arr.size();
    return n % 2 == 1 ? arr[n / 2] : (arr[n / 2 - 1] + arr[n / 2]) / 2.0;
}
// The sample form, divided by n - 1: for 2, 4, 6 the squares sum to 8, and 8 / 2 = 4 gives 2. A
// single value gives 0 and so avoids dividing by zero.
double StdDev(const std::vector<double>& arr) {
    if (arr.size() < 2) return 0.0;
    const double fMean = Mean(arr);
    double f = 0.0;
    for (double x : arr) f += (x - fMean) * (x - fMean);
    return std::sqrt(f / static_cast<double>(arr.size() - 1));
}

// One entry: a run ("iteration") or an aggregate of the repetitions.
void WriteEntry(CJsonWriter& w, const Instance& instance, int nRepetitions, const char* pszAggregate,
                double fTimePerIteration, double fIterations, const UserCounters& counters, const Instance::Run* pRun) {
    w.Open();
    std::string strName = instance.strName;
    // The aggregate's name goes into "name" only: "Check/8_median" keeps the run_name "Check/8",
    // which ties the entries of one benchmark together.
    if (pszAggregate != nullptr) strName += std::string("_") + pszAggregate;
    w.Field("name");
    w.Text(strName);
    w.Field("run_name");
    w.Text(instance.strName);
    w.Field("run_type");
    w.Text(pszAggregate != nullptr ? "aggregate" : "iteration");
    w.Field("repetitions");
    w.Number(nRepetitions);
    w.Field("threads");
    w.Number(1);
    if (pszAggregate != nullptr) {
        w.Field("aggregate_name");
        w.Text(pszAggregate);
        w.Field("aggregate_unit");
        w.Text("time");
    }
    if (pRun != nullptr && pRun->bError) {
        w.Field("error_occurred");
        w.Raw("true");
        w.Field("error_message");
        w.Text(pRun->strError);
    }
    // For an aggregate this is the number of repetitions without an error, not a loop count.
    w.Field("iterations");
    w.Number(fIterations);
    w.Field("real_time");
    w.Number(fTimePerIteration);
    // The same wall-clock figure as real_time, since no CPU time is measured.
    w.Field("cpu_time");
    w.Number(fTimePerIteration);
    w.Field("time_unit");
    w.Text(UnitName(instance.pBenchmark->GetUnit()));
    // Counters become fields of the entry itself, beside the fixed ones, under their own names.
    for (const auto& rCounter : counters.Entries()) {
        w.Field(rCounter.first.c_str());
        w.Number(rCounter.second.Value());
    }
    w.Close();
}

// Half a second over 1000 iterations in microseconds is 0.5 * 1e6 / 1000 = 500. The count is never
// 0: the search starts at 1 and a fixed count is used only when above 0.
double TimePerIteration(const Instance& instance, const Instance::Run& run) {
    return run.fSeconds * UnitScale(instance.pBenchmark->GetUnit()) / static_cast<double>(run.nIterations);
}

// Each aggregate over the repetitions without an error: of the time per
// iteration and of every counter.
void WriteAggregates(CJsonWriter& w, const Instance& instance, int nRepetitions, bool& bComma) {
    std::vector<const Instance::Run*> arrGood;
    for (const Instance::Run& run : instance.arrRuns)
        if (!run.bError) arrGood.push_back(&run);
    // With every repetition failed there is nothing to aggregate; RunMain has written the failed
    // runs themselves.
    if (arrGood.empty()) return;
    std::vector<std::pair<std::string, StatisticsFunc*>> arrStatistics;
    for (const auto& rStatistic : instance.pBenchmark->Statistics()) arrStatistics.push_back(rStatistic);
    struct Builtin {
        const char* pszName;
        double (*pfn)(const std::vector<double>&);
    };
    // Median takes its list by value, which does not fit the pointer's type, hence the lambda
    // around it.
    static const Builtin s_arrBuiltins[] = {
        {"mean", &Mean}, {"median", [](const std::vector<double>& a) { return Median(a); }}, {"stddev", &StdDev}};
    // Writes one entry for one statistic, the same way for the built-in ones and the benchmark's
    // own. The function is applied to the times and, separately, to the values of each counter.
    auto aggregate = [&](const char* pszName, StatisticsFunc* pfn) {
        std::vector<double> arrTimes;
        std::vector<double> arrIterations;
        for (const Instance::Run* p : arrGood) {
            arrTimes.push_back(TimePerIteration(instance, *p));
            arrIterations.push_back(static_cast<double>(p->nIterations));
        }
        UserCounters counters;
        // The first good run decides which counters appear; a later run that lacks one counts as 0
        // for it.
        for (const auto& rCounter : arrGood.front()->counters.Entries()) {
            std::vector<double> arrValues;
            for (const Instance::Run* p : arrGood) {
                double f = 0.0;
                for (const auto& r : p->counters.Entries())
                    if (r.first == rCounter.first) f = r.second.Value();
                arrValues.push_back(f);
            }
            counters[rCounter.first] = Counter(pfn(arrValues));
        }
        // bComma is RunMain's own flag, passed by reference, so the comma is right whether a run
        // or an aggregate was written last.
        if (bComma) w.Raw(",\n");
        bComma = true;
        WriteEntry(w, instance, nRepetitions, pszName, pfn(arrTimes), static_cast<double>(arrGood.size()), counters,
                   nullptr);
    };
    for (const Builtin& b : s_arrBuiltins) aggregate(b.pszName, b.pfn);
    for (const auto& rStatistic : arrStatistics) aggregate(rStatistic.first.c_str(), rStatistic.second);
}

std::string LoadAverage() {
    // Under Wine the host system's /proc is reachable through the current drive.
    std::FILE* pFile = std::fopen("/proc/loadavg", "rb");
    // An empty array keeps the report valid where the file does not exist.
    if (pFile == nullptr) return "[]";
    double arr[3] = {0, 0, 0};
    char szLine[128] = {0};
    // One byte less than the buffer, which leaves room for the ending zero set below.
    const size_t n = std::fread(szLine, 1, sizeof szLine - 1, pFile);
    std::fclose(pFile);
    szLine[n] = 0;
    char* p = szLine;
    // Each call moves p past the number it read, so the next one starts at the following number.
    for (double& f : arr) f = std::strtod(p, &p);
    char sz[96];
    std::snprintf(sz, sizeof sz, "[%.2f, %.2f, %.2f]", arr[0], arr[1], arr[2]);
    return sz;
}

std::string Context(const char* pszExecutable) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char szDate[64];
    std::snprintf(szDate, sizeof szDate, "%04d-%02d-%02dT%02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    CJsonWriter w;
    w.Raw("  \"context\": {");
    w.Field("date");
    w.Text(szDate);
    w.Field("executable");
    w.Text(pszExecutable);
    w.Field("num_cpus");
    w.Number(static_cast<double>(info.dwNumberOfProcessors));
    w.Field("load_avg");
    // Raw, because the value is an array; Text would turn it into a string.
    w.Raw(LoadAverage());
    w.Field("library_build_type");
    w.Text("release");
    w.Field("harness");
    w.Text("tests/bench/msvc (wall clock, QueryPerformanceCounter)");
    // Ends in a comma, so another member has to follow; RunMain writes "benchmarks" next.
    w.Raw("\n  },\n");
    return w.Result();
}

}  // namespace

// Returns 2 for bad options, 1 when the report cannot be opened for writing, and 0 otherwise, even
// if a benchmark reported an error: that shows only on the console and in the entries.
int RunMain(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) return 2;
    std::vector<Instance> arrInstances = MakeInstances(options);

    // Indices into arrInstances, one for each repetition. Three instances and two repetitions give
    // 0 1 2 0 1 2, which is then shuffled, or sorted to 0 0 1 1 2 2 so that each benchmark's
    // repetitions run together.
    std::vector<size_t> arrSchedule;
    for (int r = 0; r < options.nRepetitions; ++r)
        for (size_t i = 0; i < arrInstances.size(); ++i) arrSchedule.push_back(i);
    if (options.bInterleave) {
        // Seeded from the performance counter, so the order differs from one process to the next.
        std::mt19937 rng(static_cast<unsigned>(Ticks()));
        std::shuffle(arrSchedule.begin(), arrSchedule.end(), rng);
    } else {
        std::stable_sort(arrSchedule.begin(), arrSchedule.end());
    }
    for (size_t i : arrSchedule) {
        Instance& instance = arrInstances[i];
        RunRepetition(instance, options);
        const Instance::Run& run = instance.arrRuns.back();
        std::printf("%-45s %12.3f %s %12.0f%s%s\n", instance.strName.c_str(), TimePerIteration(instance, run),
                    UnitName(instance.pBenchmark->GetUnit()), static_cast<double>(run.nIterations),
                    run.bError ? " ERROR: " : "", run.strError.c_str());
        // Shows each line as soon as its repetition ends, also when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }

    CJsonWriter w;
    w.Raw("{\n");
    w.Raw(Context(argc > 0 ? argv[0] : ""));
    w.Raw("  \"benchmarks\": [\n");
    bool bComma = false;
    // Entries follow the order of registration, not the shuffled order of the runs.
    for (const Instance& instance : arrInstances) {
        // A single repetition has no aggregates, so its run is written even when only aggregates
        // were asked for.
        const bool bAggregate = options.nRepetitions > 1;
        if (!bAggregate || !options.bAggregatesOnly) {
            for (const Instance::Run& run : instance.arrRuns) {
                if (bComma) w.Raw(",\n");
                bComma = true;
                WriteEntry(w, instance, options.nRepetitions, nullptr, TimePerIteration(instance, run),
                           static_cast<double>(run.nIterations), run.counters, &run);
            }
        } else {
            for (const Instance::Run& run : instance.arrRuns) {
                // Failed runs are written even in this mode, because WriteAggregates leaves them
                // out and the error would not appear in the report.
                if (!run.bError) continue;
                if (bComma) w.Raw(",\n");
                bComma = true;
                WriteEntry(w, instance, options.nRepetitions, nullptr, TimePerIteration(instance, run),
                           static_cast<double>(run.nIterations), run.counters, &run);
            }
        }
        if (bAggregate) WriteAggregates(w, instance, options.nRepetitions, bComma);
    }
    w.Raw("\n  ]\n}\n");

    if (!options.strOut.empty()) {
        // Binary mode, so that line ends stay "\n" and are not turned into "\r\n".
        std::FILE* pFile = std::fopen(options.strOut.c_str(), "wb");
        if (pFile == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", options.strOut.c_str());
            return 1;
        }
        std::fwrite(w.Result().data(), 1, w.Result().size(), pFile);
        std::fclose(pFile);
    }
    return 0;
}

}  // namespace internal
}  // namespace benchmark

BENCHMARK_MAIN()
