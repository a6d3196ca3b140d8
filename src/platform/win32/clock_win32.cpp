#include <windows.h>

#include <ctime>

#include "platform/clock.h"

namespace pov {

// The system's UTC clock read directly, as _time64 counts it: 100-ns
// intervals since 1601 to whole seconds since 1970. Every trigger reads the
// clock; msvcrt.dll's _time64 also works out the time zone on each call
// (Wine's asks the system for the zone's rules every time), which made the
// clock the larger part of a trigger. The division is a double's, set right
// by the remainder: 32-bit code divides a 64-bit number by a call into the
// system's helper (Wine's goes bit by bit).
INT64 SystemTime64() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const ULONGLONG nTicks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    constexpr LONGLONG kTicksTo1970 = 116444736000000000LL;
    constexpr LONGLONG kTicksPerSecond = 10000000LL;
    const LONGLONG nSince1970 = static_cast<LONGLONG>(nTicks) - kTicksTo1970;
    LONGLONG nSeconds = static_cast<LONGLONG>(static_cast<double>(nSince1970) / static_cast<double>(kTicksPerSecond));
    const LONGLONG nRest = nSince1970 - nSeconds * kTicksPerSecond;
    if (nRest < 0) --nSeconds;
    if (nRest >= kTicksPerSecond) ++nSeconds;
    return static_cast<INT64>(nSeconds);
}

bool SystemLocalTime64(INT64 t, std::tm* out) {
    __time64_t tt = static_cast<__time64_t>(t);
    return _localtime64_s(out, &tt) == 0;
}

INT64 SystemMakeLocalTime64(std::tm* tm) {
    __time64_t t = _mktime64(tm);
    return t < 0 ? -1 : static_cast<INT64>(t);
}

}  // namespace pov
