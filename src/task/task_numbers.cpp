/*
 * Holds wide integer results within int bounds.
 */
#include "task/task_numbers.h"

#include <climits>

namespace pov_task {

// Widened before adding, so INT_MAX + 1 yields INT_MAX.
int SaturatingAdd(int a, int b) noexcept {
    return ClampInt(static_cast<long long>(a) + static_cast<long long>(b), INT_MIN, INT_MAX);
}

// Callers must keep lo <= hi.
int ClampInt(long long a, int lo, int hi) noexcept {
    if (a < lo) return lo;
    if (a > hi) return hi;
    return static_cast<int>(a);
}

}  // namespace pov_task
