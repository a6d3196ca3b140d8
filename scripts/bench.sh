#!/usr/bin/env bash
# Builds the benchmark suite optimised, runs it and prints its figures as
# ratios measured in the same run: these machines are noisy, and only ratios
# within one run compare.
#
#   scripts/bench.sh             the native build (bench preset, g++, the
#                                benchmark library), build/bench
#   scripts/bench.sh --windows   the build that ships: i686, Microsoft's rules,
#                                the same libraries as the DLL, with the
#                                harness of tests/bench/msvc, run under Wine;
#                                build/bench-windows
#
# Environment: POV_BENCH_REPETITIONS (default 10), POV_BENCH_MIN_TIME (seconds
# per repetition, default 0.25), POV_BENCH_OUT (folder of the JSON results,
# default build/bench/results or build/bench-windows/results),
# POV_WINE_PREFIX (--windows: the Wine prefix; default
# build/bench-windows/wineprefix, made on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."

target=native
case "${1:-}" in
  "") ;;
  --windows) target=windows ;;
  *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
esac

reps=${POV_BENCH_REPETITIONS:-10}
min_time=${POV_BENCH_MIN_TIME:-0.25}
# At most 8 compilers at once: the machines are shared.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

if [ "$target" = native ]; then
  out=${POV_BENCH_OUT:-build/bench/results}
  mkdir -p "$out"
  cmake --preset bench >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
  cmake --build --preset bench --target pov_bench -j "$jobs" >>"$out/build.log" 2>&1 ||
    { cat "$out/build.log"; exit 1; }
  run=(build/bench/bin/pov_bench)
  title="pov_bench (native x86-64, g++, the benchmark library)"
else
  out=${POV_BENCH_OUT:-build/bench-windows/results}
  mkdir -p "$out"
  cmake -G Ninja -S . -B build/bench-windows/msvc -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/clang-msvc-i686.cmake >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
  cmake --build build/bench-windows/msvc --target pov_bench -j "$jobs" >>"$out/build.log" 2>&1 ||
    { cat "$out/build.log"; exit 1; }
  export POV_WINE_PREFIX=${POV_WINE_PREFIX:-$PWD/build/bench-windows/wineprefix}
  if [ ! -f "$POV_WINE_PREFIX/system.reg" ]; then
    mkdir -p "$POV_WINE_PREFIX"
    WINEPREFIX="$POV_WINE_PREFIX" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      timeout 300 wineboot -i </dev/null >>"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
  fi
  # The JSON files are written through Wine's drive for the host's root.
  run=(cmake/wine-run.sh build/bench-windows/msvc/bin/pov_bench.exe)
  title="pov_bench (i686, Microsoft's rules, the shipped build's libraries, under Wine)"
fi

# Memory first, in a process of its own, so that the heap is fresh.
"${run[@]}" --benchmark_filter='BM_Scale_IdleTaskMemory' \
  --benchmark_out="$out/memory.json" --benchmark_out_format=json >"$out/memory.log" 2>&1 ||
  { cat "$out/memory.log"; exit 1; }

# Every timing in one run; repetitions interleaved at random, so that a slow
# spell of the machine falls on every case alike.
"${run[@]}" --benchmark_filter='-BM_Scale_IdleTaskMemory' \
  --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time="$min_time" \
  --benchmark_out="$out/timing.json" --benchmark_out_format=json >"$out/timing.log" 2>&1 ||
  { cat "$out/timing.log"; exit 1; }

python3 - "$out/memory.json" "$out/timing.json" "$title" <<'EOF'
import json
import sys

UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        return json.load(f)


memory = load(sys.argv[1])
timing = load(sys.argv[2])

# CPU time per element (ns) of every benchmark, by its name: of the fastest
# repetition (noise only ever adds time) and of the median one.
per_element = {}
per_element_median = {}
for b in timing["benchmarks"]:
    if b.get("error_occurred") or b.get("aggregate_name") not in ("min", "median"):
        continue
    elements = b.get("elements", 1.0) or 1.0
    value = b["cpu_time"] * UNIT[b["time_unit"]] / elements
    (per_element if b["aggregate_name"] == "min" else per_element_median)[b["run_name"]] = value
errors = sorted({b["run_name"] for b in timing["benchmarks"] if b.get("error_occurred")})

missed = []


def verdict(value, limit, what, median=None):
    """ok when the fastest repetitions and the medians both keep the goal;
    MISSED when neither does; NOISY when only the fastest do."""
    if value is None:
        missed.append(what + " (not measured)")
        return "NOT MEASURED"
    if value <= limit and (median is None or median <= limit):
        return "ok"
    if value <= limit:
        missed.append(what + " (medians only)")
        return "NOISY: medians miss"
    missed.append(what)
    return "MISSED"


def ratio(a, b, table=None):
    table = per_element if table is None else table
    if a not in table or b not in table:
        return None
    return table[a] / table[b]


def median_ratio(a, b):
    return ratio(a, b, per_element_median)


def fmt(x, digits=2):
    return "--" if x is None else f"{x:.{digits}f}"


ctx = timing["context"]
print(f"{sys.argv[3]}, {ctx.get('date', '')}, {ctx.get('num_cpus', '?')} CPUs, load {ctx.get('load_avg', '?')}")
reps = timing["benchmarks"][0].get("repetitions", "?") if timing["benchmarks"] else "?"
clock = "wall-clock time" if "harness" in ctx else "CPU time"
print(f"{clock} of the fastest of {reps} interleaved repetitions; [the same ratio of the medians]")
print()

floor_old = "BM_Floor_LogLineAndLookup"
floor = "BM_Floor_ToCharsLineAndLookup"
no_trigger = "BM_CheckTask_NoTrigger"
print("1-2. Per-quote path. Floors: the record's log line and one hash look-up of its symbol, the line written")
print(f"     with std::to_chars {fmt(per_element.get(floor), 0)} ns, with snprintf {fmt(per_element.get(floor_old), 0)} ns;"
      f" CheckTask no trigger {fmt(per_element.get(no_trigger), 0)} ns in this run")
cases = [
    (no_trigger, floor, "CheckTask no trigger, in session / floor", 2.0),
    (no_trigger, floor_old, "CheckTask no trigger / snprintf floor", None),
    ("BM_CheckTask_TriggerOneSlice", no_trigger, "CheckTask triggers one slice / no trigger", 4.0),
    ("BM_CheckTask_TriggerOneSlice", floor, "CheckTask triggers one slice / floor", None),
    ("BM_CheckTask_OtherSymbol", floor, "another symbol's record / floor", None),
    ("BM_CheckTask_OutsideSession", floor, "outside the sessions / floor", None),
    ("BM_CheckSendOrder_NothingPending", floor, "CheckSendOrder, nothing pending / floor", 1.0),
]
for name, base, label, limit in cases:
    r = ratio(name, base)
    m = median_ratio(name, base)
    tail = f"   (goal <= {limit:g}) {verdict(r, limit, label, m)}" if limit else ""
    print(f"   {label:<45} {fmt(r):>7} [{fmt(m)}]{tail}")
print()

copy = "BM_CopySettingData_WithRefresh"
print("   The copies a record reads are kept true by the settings' one writer, which takes them again: a record")
print(f"   pays nothing for it; CopySettingData with the refresh {fmt(per_element.get(copy), 0)} ns a call,"
      f" {fmt(ratio(copy, no_trigger))} [{fmt(median_ratio(copy, no_trigger))}] records' worth")
print()

print("3. Growth, time per element at the largest size / at the smallest (goal <= 1.5)")
families = [
    ("BM_CheckSendOrder", [10, 1000, 10000, 100000], "pending orders, half due"),
    ("BM_CancelOrder", [10, 1000, 10000, 100000], "pending orders, half of one trigger"),
    ("BM_ReleaseOrders", [10, 1000, 10000, 100000], "pending orders, half of one trigger"),
    ("BM_GetTaskRow", [10, 1000, 10000, 100000], "pending orders"),
    ("BM_RestoreOrders", [10, 100, 1000, 10000, 100000], "status items"),
    ("BM_ParseParamFields", [100, 1000, 10000, 100000, 1000000], "bytes of text"),
    ("BM_ParseStatusItems", [1000, 10000, 100000, 1000000], "bytes of text (extra)"),
]
for family, sizes, what in families:
    small, large = f"{family}/{sizes[0]}", f"{family}/{sizes[-1]}"
    r = ratio(large, small)
    steps = " ".join(fmt(ratio(f"{family}/{s}", small)) for s in sizes[1:])
    name = family[3:]
    m = median_ratio(large, small)
    print(f"   {name:<18} {sizes[0]:>7} -> {sizes[-1]:<8} {fmt(r):>6} [{fmt(m)}]"
          f"   {verdict(r, 1.5, name + ' growth', m)}"
          f"   ({what}; each size / smallest: {steps})")
print()

print("4. Scale: tasks each fed its own symbol's records (10,000-symbol directory)")
r100 = ratio("BM_Scale_CheckTask/100", "BM_Scale_CheckTask/1")
r10k = ratio("BM_Scale_CheckTask/10000", "BM_Scale_CheckTask/1")
m100 = median_ratio("BM_Scale_CheckTask/100", "BM_Scale_CheckTask/1")
m10k = median_ratio("BM_Scale_CheckTask/10000", "BM_Scale_CheckTask/1")
print(f"   per record, 10,000 tasks / 1 task      {fmt(r10k):>7} [{fmt(m10k)}]"
      f"   {verdict(r10k, 1.5, 'scale per-record ratio', m10k)}")
print(f"   per record,    100 tasks / 1 task      {fmt(r100):>7} [{fmt(m100)}]")
mem = next((b for b in memory["benchmarks"] if b["name"].startswith("BM_Scale_IdleTaskMemory")), None)
if mem is None or mem.get("error_occurred"):
    print("   memory: not measured")
    missed.append("memory per task (not measured)")
else:
    rss = mem["rss_per_task_armed"]
    print(f"   resident bytes per idle task            {rss:>7.0f}   {verdict(rss, 4096, 'bytes per idle task')}"
          f"   (goal < 4096; heap {mem['heap_per_task_armed']:.0f})")
    print(f"   the same after its first record         {mem['rss_per_task_fed']:>7.0f}"
          f"   (heap {mem['heap_per_task_fed']:.0f}: base taken, sessions cached)")
print()
if errors:
    print("benchmarks that reported an error: " + ", ".join(errors))
print("goals missed: " + (", ".join(missed) if missed else "none"))
EOF
