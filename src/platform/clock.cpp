/*
 * Forwards time requests to the system functions, refusing null pointers in conversions; a
 * replaceable clock affects only the current time, not conversions.
 */
#include "clock.h"

namespace pov {
namespace {
INT64 (*g_testClock)() = nullptr;
}

INT64 Time64() { return g_testClock ? g_testClock() : SystemTime64(); }
bool LocalTime64(INT64 t, std::tm* out) { return out != nullptr && SystemLocalTime64(t, out); }
INT64 MakeLocalTime64(std::tm* tm) {
    if (tm == nullptr) return -1;
    tm->tm_isdst = -1;
    return SystemMakeLocalTime64(tm);
}
void SetClockForTesting(INT64 (*clock)()) { g_testClock = clock; }

}  // namespace pov
