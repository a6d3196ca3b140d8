#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan and UBSan) and runs each fuzz
# target for a bounded time, from its seed corpus. Fails on any crash,
# sanitizer report, broken check, timeout or out-of-memory.
#
#   scripts/fuzz.sh [target ...]        (default: every target)
#   POV_FUZZ_SECONDS=60                 seconds per target (default 60)
#
# Each target's log, its grown corpus and any failing input are kept in
# build/fuzz/fuzz-runs/<target>/; a failing input replays with
#   build/fuzz/bin/<target> <input>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${POV_FUZZ_SECONDS:-60}
targets=(fuzz_param_string fuzz_quote_record fuzz_task_events)
if [ $# -gt 0 ]; then targets=("$@"); fi
build=build/fuzz
runs=$build/fuzz-runs

echo "=== fuzz: configure and build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

failed=0
summary=()
for t in "${targets[@]}"; do
  dir=$runs/$t
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  log=$dir/fuzz.log
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2560 -max_len=4096
        -artifact_prefix="$dir/")
  if [ -f "tests/fuzz/$t.dict" ]; then args+=(-dict="tests/fuzz/$t.dict"); fi
  echo "=== fuzz: $t for ${seconds}s"
  rc=0
  "$build/bin/$t" "${args[@]}" "$dir/corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1 || rc=$?

  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  line=$(printf '%-20s %10s execs %8s exec/s   %s' "$t" "${execs:-?}" "${speed:-?}" "${cov:-cov: ?}")
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|check failed:|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)' "$log"; then
    failed=1
    line="$line   FAILED (exit $rc)"
    echo "--- $t failed; the end of its log ($log):"
    grep -E 'check failed|ERROR:|runtime error|SUMMARY|Test unit written|^  ' "$log" | head -40 || true
  fi
  echo "$line"
  summary+=("$line")
  # The plug-in's own functions (template instances and lambdas counted
  # apart) that the grown corpus reaches, by area.
  reach=$("$build/bin/$t" -runs=0 -print_coverage=1 "$dir/corpus" "tests/fuzz/corpus/$t" 2>&1 |
    awk '/^(UN)?COVERED_FUNC/ {
           f = $NF; sub(/:[0-9]+$/, "", f)
           if (f !~ /\/src\/(params|marketdata|task)\//) next
           a = f; sub(/^.*\/src\//, "", a); sub(/\/.*$/, "", a)
           all[a]++; if ($1 == "COVERED_FUNC:") hit[a]++
         }
         END { split("params marketdata task", order, " ")
               for (i = 1; i <= 3; i++) printf "%s %d/%d  ", order[i], hit[order[i]], all[order[i]] }' || true)
  summary+=("$(printf '%-20s functions reached: %s' '' "${reach:-?}")")
done

echo "=== fuzz: summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: FAILED"
  exit 1
fi
echo "fuzz: no finding"
