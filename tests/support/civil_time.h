// Civil dates and times in the tests' zone, worked out here so that expected
// times do not come from the code under test.
#pragma once

#include "platform/clock.h"
#include "support/test_zone.h"

namespace pov_test {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
inline long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The time of a local moment in the tests' zone.
inline INT64 LocalTime(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - kZoneOffset;
}

// The inverse: a time in the tests' zone as the numbers YYYYMMDD and HHMMSS.
inline void LocalDateTime(INT64 t, int& nDate, int& nTime) {
    const long long nLocal = t + kZoneOffset;
    long long nDays = nLocal >= 0 ? nLocal / 86400 : -((-nLocal + 86399) / 86400);
    const long long nSecond = nLocal - nDays * 86400;
    nDays += 719468;
    const long long era = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
    const long long doe = nDays - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    nDate = static_cast<int>(y * 10000 + m * 100 + d);
    nTime = static_cast<int>(nSecond / 3600 * 10000 + nSecond / 60 % 60 * 100 + nSecond % 60);
}

}  // namespace pov_test
