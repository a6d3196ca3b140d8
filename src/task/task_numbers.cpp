#include "task/task_numbers.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace pov_task {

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
