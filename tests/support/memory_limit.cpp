#include "support/memory_limit.h"

#include "platform/sanitizer.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#ifndef POV_TEST_MEMORY_MB
#error "POV_TEST_MEMORY_MB is set by cmake/testing.cmake"
#endif

#define POV_TEST_TEXT2(x) #x
#define POV_TEST_TEXT(x) POV_TEST_TEXT2(x)

#if defined(POV_ASAN)
// Read by the sanitizers before anything else runs; ASAN_OPTIONS and
// UBSAN_OPTIONS in the environment still win, option by option.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=1:hard_rss_limit_mb=" POV_TEST_TEXT(POV_TEST_MEMORY_MB);
}
extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

namespace pov_test {

int MemoryLimitMb() { return POV_TEST_MEMORY_MB; }

void LimitMemory() {
#if !defined(_WIN32) && !defined(POV_ASAN)
    rlimit limit{};
    if (getrlimit(RLIMIT_DATA, &limit) != 0) return;
    const rlim_t nBytes = static_cast<rlim_t>(POV_TEST_MEMORY_MB) << 20;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= nBytes) return;  // already as tight
    limit.rlim_cur = limit.rlim_max != RLIM_INFINITY && limit.rlim_max < nBytes ? limit.rlim_max : nBytes;
    setrlimit(RLIMIT_DATA, &limit);
#endif
}

namespace {
// Before main, and before the tests' own static objects have taken much.
[[maybe_unused]] const bool g_bLimited = (LimitMemory(), true);
}  // namespace

}  // namespace pov_test
