#include "task/task_numbers.h"

#include <climits>

namespace pov_task {

double QuoteTextNumber(std::int32_t nValue) noexcept { return nValue == VALUE_NA ? 0.0 : static_cast<double>(nValue); }

bool FloorToInt(double fValue, int& nOut) noexcept {
    // The floor fits an int exactly for the values from INT_MIN to below
    // INT_MAX + 1 (no number is not among them): truncated toward zero, and
    // one less for a negative value that is not whole.
    if (!(fValue >= static_cast<double>(INT_MIN) && fValue < static_cast<double>(INT_MAX) + 1.0)) return false;
    long long n = static_cast<long long>(fValue);
    if (static_cast<double>(n) > fValue) --n;
    nOut = static_cast<int>(n);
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
