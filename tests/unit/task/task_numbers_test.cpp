// The task's number helpers against the C library's own arithmetic.
#include "task/task_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

// floor() as an int, where it fits, for whole and broken values of both
// signs, the ends of the int range and what lies just beyond them, negative
// zero, the smallest doubles, infinities and no number.
TEST(TaskNumbers, FloorToIntIsTheFloorWhereItFits) {
    const double kMax = static_cast<double>(INT_MAX);
    const double kMin = static_cast<double>(INT_MIN);
    const double arrValues[] = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.0,
                                -1.0,
                                2.999999999,
                                -2.000000001,
                                1e-300,
                                -1e-300,
                                DBL_MIN,
                                -DBL_MIN,
                                kMax,
                                kMax + 0.5,
                                kMax + 1.0,
                                kMax - 0.5,
                                kMin,
                                kMin + 0.5,
                                kMin - 0.5,
                                kMin - 1.0,
                                std::nextafter(kMin, 0.0),
                                std::nextafter(kMin, -1e300),
                                std::nextafter(kMax + 1.0, 0.0),
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
    for (double f : arrValues) {
        SCOPED_TRACE(f);
        const double fFloor = std::floor(f);
        const bool bFits = std::isfinite(f) && fFloor >= kMin && fFloor <= kMax;
        int n = 12345;
        EXPECT_EQ(pov_task::FloorToInt(f, n), bFits);
        EXPECT_EQ(n, bFits ? static_cast<int>(fFloor) : 12345);
    }
}
