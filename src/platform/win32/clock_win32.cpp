#include <windows.h>

#include <ctime>

#include "platform/clock.h"

namespace pov {

namespace {

// The system's UTC clock read directly, as _time64 counts it: 100-ns
// intervals since 1601 to whole seconds since 1970, and the milliseconds
// left until the next whole second. msvcrt.dll's _time64 also works out the
// time zone on each call (Wine's asks the system for the zone's rules every
// time). The division is a double's, set right by the remainder: 32-bit code
// divides a 64-bit number by a call into the system's helper (Wine's goes bit
// by bit).
INT64 ReadSystemClock(ULONGLONG& nMsToNextSecond) {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const ULONGLONG nTicks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    constexpr LONGLONG kTicksTo1970 = 116444736000000000LL;
    constexpr LONGLONG kTicksPerSecond = 10000000LL;
    const LONGLONG nSince1970 = static_cast<LONGLONG>(nTicks) - kTicksTo1970;
    LONGLONG nSeconds = static_cast<LONGLONG>(static_cast<double>(nSince1970) / static_cast<double>(kTicksPerSecond));
    LONGLONG nRest = nSince1970 - nSeconds * kTicksPerSecond;
    if (nRest < 0) {
        --nSeconds;
        nRest += kTicksPerSecond;
    }
    if (nRest >= kTicksPerSecond) {
        ++nSeconds;
        nRest -= kTicksPerSecond;
    }
    // Below 10^7: the division is a 32-bit one.
    nMsToNextSecond = static_cast<unsigned>(kTicksPerSecond - nRest) / 10000u;
    return static_cast<INT64>(nSeconds);
}

// The second the system's clock gave last, and the tick counts between which
// no reading of it can give another. Every trigger reads the clock, and the
// system clock's call may switch to the system's side (Wine's does: about
// 100 ns, a sixth of a trigger), where the tick count is read from memory the
// system shares with the process. One thread calls the plug-in: no lock.
struct CSecondSpan {
    ULONGLONG nFromTick = 0;
    ULONGLONG nUntilTick = 0;  // nothing cached while it is nFromTick
    INT64 nSecond = 0;
};
CSecondSpan g_span;

// Time that may have passed beyond what the tick counts show: each reading of
// the tick count and of the clock lags by up to a step of the system's timer
// (15.6 ms by default), and a busy system updates them late.
constexpr ULONGLONG kSlackMs = 100;

}  // namespace

INT64 SystemTime64() {
    const ULONGLONG nTick = GetTickCount64();
    if (nTick >= g_span.nFromTick && nTick < g_span.nUntilTick) return g_span.nSecond;
    ULONGLONG nMsLeft = 0;
    const INT64 nSecond = ReadSystemClock(nMsLeft);
    // The tick count was read before the clock: the span is measured from
    // the earlier moment, which only shortens it.
    g_span.nFromTick = nTick;
    g_span.nUntilTick = nMsLeft > kSlackMs ? nTick + (nMsLeft - kSlackMs) : nTick;
    g_span.nSecond = nSecond;
    return nSecond;
}

bool SystemLocalTime64(INT64 t, std::tm* out) {
    __time64_t tt = static_cast<__time64_t>(t);
    return _localtime64_s(out, &tt) == 0;
}

INT64 SystemMakeLocalTime64(std::tm* tm) {
    __time64_t t = _mktime64(tm);
    // Every negative result collapses to -1.
    return t < 0 ? -1 : static_cast<INT64>(t);
}

}  // namespace pov
