// The system's clock as the plug-in reads it: whole seconds since 1970 UTC,
// the count the C library's time() gives (each backend reads the system's
// clock its own way).
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

// The Windows backend keeps the second it read last for as long as the tick
// count shows that no reading can give another: across whole seconds, each
// answer still lies between the C library's before and after it.
TEST(SystemClock, AgreesWithTheCLibraryAcrossWholeSeconds) {
    const long long tStart = static_cast<long long>(std::time(nullptr));
    long long nCalls = 0;
    for (long long tBefore = tStart; tBefore < tStart + 3; ++nCalls) {
        tBefore = static_cast<long long>(std::time(nullptr));
        const long long t = pov::SystemTime64();
        const long long tAfter = static_cast<long long>(std::time(nullptr));
        ASSERT_LE(tBefore, t) << "call " << nCalls << ", time() after: " << tAfter;
        ASSERT_LE(t, tAfter) << "call " << nCalls << ", time() before: " << tBefore;
    }
}
