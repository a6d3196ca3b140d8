#!/usr/bin/env python3
"""Replays the same scenarios with the native pov-replay and with the Windows
pov-replay.exe under Wine, and compares what they print with --json: the same
events in the same order with the same orders, states and summary figures, the
same error texts on standard error (a refused file, a usage error, a warning),
and the same exit status. Task ids and trigger ids differ from run to run and
are set aside, and so are the times written into parameter strings and the
day of a scenario that does not give --date (both runs take today). Exit 77
(skipped) when the native build is not there."""
import json
import os
import re
import shlex
import subprocess
import sys

SKIP = 77

GUID = re.compile(r"[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}")
F01 = re.compile(r"(_#F01=)[^_]*")
F06_TIME = re.compile(r"(_#F06=-?\d*\+?,)[^,]*,")


def scenarios(path):
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, args = line.partition("|")
        yield name.strip(), shlex.split(args)


def plain_text(value):
    value = GUID.sub("<id>", value)
    value = F01.sub(r"\1<time>", value)
    return F06_TIME.sub(r"\1<time>,", value)


def normalised(lines, dated):
    events = []
    for line in lines:
        event = json.loads(line)
        if event.get("event") == "header" and not dated:
            event["date"] = "<today>"
        for key in ("task_id", "trigger_id"):
            if key in event:
                event[key] = "<id>" if event[key] else ""
        for key in ("param", "status_param", "text"):
            if key in event:
                event[key] = plain_text(event[key])
        events.append(event)
    return events


def lines_of(stream):
    text = stream.decode("utf-8", errors="replace").replace("\r\n", "\n")
    return [line for line in text.split("\n") if line.strip()]


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    return done.returncode, lines_of(done.stdout), lines_of(done.stderr)


def main():
    native, windows, wine_run, data = (os.path.abspath(p) for p in sys.argv[1:5])
    if not os.path.exists(native):
        print(f"SKIPPED: no native build at {native} (build the native preset first)")
        return SKIP
    failures = 0
    count = 0
    for name, args in scenarios(os.path.join(data, "scenarios.txt")):
        count += 1
        rc_n, out_n, err_n = run([native, "--json"] + args, data)
        rc_w, out_w, err_w = run([wine_run, windows, "--json"] + args, data)
        problems = []
        if rc_n != rc_w:
            problems.append(f"exit status: native {rc_n}, windows {rc_w}")
        if err_n != err_w:
            problems.append(f"standard error:\n    native:  {err_n}\n    windows: {err_w}")
        dated = "--date" in args
        ev_n, ev_w = normalised(out_n, dated), normalised(out_w, dated)
        if not ev_n and rc_n == 0:
            problems.append("the native build printed nothing")
        for i in range(max(len(ev_n), len(ev_w))):
            a = ev_n[i] if i < len(ev_n) else None
            b = ev_w[i] if i < len(ev_w) else None
            if a != b:
                problems.append(f"event {i + 1}:\n    native:  {a}\n    windows: {b}")
                break
        if problems:
            failures += 1
            print(f"FAIL {name} ({' '.join(args)})")
            for p in problems:
                print("  " + p)
        else:
            orders = sum(1 for e in ev_n if e["event"] == "order")
            print(f"ok   {name}: exit {rc_n}, {len(ev_n)} events, {orders} orders, {len(err_n)} lines on stderr")
    print(f"{count - failures} of {count} scenarios agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
