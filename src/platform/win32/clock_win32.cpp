/*
 * Reads and converts 64-bit times through the C runtime, reporting failure as false or -1.
 */
#include <ctime>

#include "platform/clock.h"

namespace pov {

INT64 SystemTime64() { return static_cast<INT64>(_time64(nullptr)); }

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
