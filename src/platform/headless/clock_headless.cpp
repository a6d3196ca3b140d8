#include <ctime>

#include "platform/clock.h"

namespace pov {

INT64 SystemTime64() { return static_cast<INT64>(std::time(nullptr)); }

bool SystemLocalTime64(INT64 t, std::tm* out) {
    // The same range as the Windows run time: 1970 up to the year 3000.
    if (t < 0 || t > 32535215999LL) return false;
    std::time_t tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, out) != nullptr;
}

INT64 SystemMakeLocalTime64(std::tm* tm) {
    std::time_t t = std::mktime(tm);
    if (t == static_cast<std::time_t>(-1) || t < 0 || t > 32535215999LL) return -1;
    return static_cast<INT64>(t);
}

}  // namespace pov
