#!/usr/bin/env bash
# Runs a command that holds none of its caller's descriptors (its output goes
# to /dev/null). A Wine server or program started for a test outlives the test
# program; holding CTest's pipes it would make CTest wait for it.
#   wine-detached.sh [--background] COMMAND [ARG ...]
for fd in /proc/$$/fd/*; do
  fd=${fd##*/}
  if [ "$fd" -gt 2 ] && [ "$fd" -ne 255 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi
done
exec </dev/null >/dev/null 2>&1
if [ "${1:-}" = "--background" ]; then
  shift
  setsid "$@" &
  exit 0
fi
exec "$@"
