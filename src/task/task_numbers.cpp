#include "task/task_numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace pov_task {

int ReadDecimalInt(const CString& strText) noexcept {
    // strtol gives atoi's reading and reports overflow instead of invoking it.
    errno = 0;
    const long n = std::strtol(strText.GetString(), nullptr, 10);
    return ClampInt(static_cast<long long>(n), INT_MIN, INT_MAX);
}

double ReadDecimalNumber(const CString& strText) noexcept { return std::strtod(strText.GetString(), nullptr); }

double QuoteTextNumber(std::int32_t nValue) noexcept { return nValue == VALUE_NA ? 0.0 : static_cast<double>(nValue); }

bool FloorToInt(double fValue, int& nOut) noexcept {
    if (!std::isfinite(fValue)) return false;
    const double f = std::floor(fValue);
    if (f < static_cast<double>(INT_MIN) || f > static_cast<double>(INT_MAX)) return false;
    nOut = static_cast<int>(f);
    return true;
}

int SaturatingAdd(int a, int b) noexcept {
    return ClampInt(static_cast<long long>(a) + static_cast<long long>(b), INT_MIN, INT_MAX);
}

int ClampInt(long long a, int lo, int hi) noexcept {
    if (a < lo) return lo;
    if (a > hi) return hi;
    return static_cast<int>(a);
}

}  // namespace pov_task
