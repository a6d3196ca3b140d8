// The clock the code under test reads while it is installed, moved by the
// tests themselves.
#pragma once

#include "platform/clock.h"

namespace pov_test {

inline INT64& Now() {
    static INT64 s_tNow = 0;
    return s_tNow;
}
inline INT64 TestClock() { return Now(); }

// Installs TestClock for its lifetime, then puts the system clock back.
class CTestClockGuard {
public:
    CTestClockGuard() { pov::SetClockForTesting(&TestClock); }
    ~CTestClockGuard() { pov::SetClockForTesting(nullptr); }
    CTestClockGuard(const CTestClockGuard&) = delete;
    CTestClockGuard& operator=(const CTestClockGuard&) = delete;
};

}  // namespace pov_test
