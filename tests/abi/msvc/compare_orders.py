#!/usr/bin/env python3
"""Replays the same orders through the native pov-replay (--json) and through
the test host built for Microsoft's rules (msvc_test_host.exe --replay) under
Wine, and compares the orders each received (record, lots, price, kind, side,
whether a trigger id came with it) and the task's end (state, orders and lots
sent). The host also holds every text and array that crossed to its own
framework's rules: its exit status must be 0. Exit 77 (skipped) when the
native build is not there."""
import json
import os
import subprocess
import sys

SKIP = 77

# name, arguments (as pov-replay takes them, from the data folder)
SCENARIOS = [
    ("builtin", []),
    ("confirm_yes_no", ["--confirm", "--answers", "yes,no"]),
    ("confirm_no", ["--confirm", "--answer", "no"]),
    ("restart", ["steady_2330.csv", "--restart-at", "6,11"]),
    ("ibm_day", ["us_trades.csv", "--product", "IBM.US", "--lot-unit", "1", "--qty", "300", "--step", "1000"]),
]


def json_lines(text):
    for line in text.replace("\r\n", "\n").split("\n"):
        line = line.strip()
        if line.startswith("{"):
            yield json.loads(line)


def native_view(events):
    orders = [(e["seq"], e["qty"], round(e["price"], 4), e["price_kind"], e["side"], bool(e["trigger_id"]))
              for e in events if e.get("event") == "order"]
    ends = [(e["state"], e["sent_count"], e["sent_qty"]) for e in events if e.get("event") == "summary"]
    return orders, ends


def host_view(events):
    orders = [(e["seq"], e["qty"], round(e["price"], 4), e["price_kind"], e["side"], e["trigger"])
              for e in events if e.get("event") == "order"]
    ends = [(e["state"], e["sent_count"], e["sent_qty"]) for e in events if e.get("event") == "summary"]
    return orders, ends


def main():
    native, host, wine_run, data, market = (os.path.abspath(p) for p in sys.argv[1:6])
    extra = sys.argv[6:]  # further scenarios: name=arguments, e.g. a whole day's file
    scenarios = list(SCENARIOS)
    for one in extra:
        name, _, args = one.partition("=")
        scenarios.append((name, args.split()))
    if not os.path.exists(native):
        print(f"SKIPPED: no native build at {native} (build the native preset first)")
        return SKIP
    failures = 0
    for name, args in scenarios:
        done_n = subprocess.run([native, "--json"] + args, cwd=data, capture_output=True, timeout=300)
        done_h = subprocess.run([wine_run, host, "--market", "Z:" + market, "--replay"] + args, cwd=data,
                                capture_output=True, timeout=300)
        got_n = native_view(list(json_lines(done_n.stdout.decode("utf-8", "replace"))))
        got_h = host_view(list(json_lines(done_h.stdout.decode("utf-8", "replace"))))
        problems = []
        if done_n.returncode != 0:
            problems.append(f"native pov-replay exit status {done_n.returncode}: {done_n.stderr.decode()[-400:]}")
        if done_h.returncode != 0:
            problems.append(f"host exit status {done_h.returncode}:\n{done_h.stdout.decode('utf-8', 'replace')[-2000:]}")
        if not got_n[1]:
            problems.append("the native replay gave no summary: nothing to compare")
        if got_n != got_h:
            problems.append(f"orders and end differ:\n    native: {got_n}\n    host:   {got_h}")
        if problems:
            failures += 1
            print(f"FAIL {name}:\n  " + "\n  ".join(problems))
        else:
            print(f"ok   {name}: {len(got_h[0])} orders, end {got_h[1]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
