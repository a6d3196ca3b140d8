// Time for the plug-in: seconds since 1970-01-01 UTC as a signed 64-bit count,
// and conversions to and from local time. Tests can fix the clock.
#pragma once

#include <ctime>

#include "win_api.h"

namespace pov {

// The current time (the test clock when one is set).
INT64 Time64();
// Local calendar time of t; false when the system cannot convert it.
bool LocalTime64(INT64 t, std::tm* out);
// Seconds since 1970 of a local calendar time, daylight saving decided by the
// system (tm_isdst is set to -1); -1 when the system refuses it.
INT64 MakeLocalTime64(std::tm* tm);

// Replaces the clock; nullptr gives the system clock back.
void SetClockForTesting(INT64 (*clock)());

// Backend: the system's clock and conversions.
INT64 SystemTime64();
bool SystemLocalTime64(INT64 t, std::tm* out);
INT64 SystemMakeLocalTime64(std::tm* tm);

}  // namespace pov
