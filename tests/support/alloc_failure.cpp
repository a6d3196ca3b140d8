// The counting allocator behind alloc_failure.h. One thread only, as the
// plug-in has.
#include "support/alloc_failure.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Stands in for malloc and the global operator new so that one chosen allocation returns null or
// throws. Both routes share one countdown through FailsNow and take their memory from
// __real_malloc, which is why every operator delete can hand it to std::free.
extern "C" void* __real_malloc(std::size_t nSize);
extern "C" void* __wrap_malloc(std::size_t nSize);

namespace {

long g_nCountdown = 0;
bool g_bFailed = false;

// True when this allocation is the one to fail.
bool FailsNow() {
    // Zero means disarmed and also already fired, so a failure cannot repeat. FailAllocation(2):
    // the first call goes 2 to 1 and succeeds, the second reaches 0 and fails.
    if (g_nCountdown <= 0) return false;
    if (--g_nCountdown > 0) return false;
    g_bFailed = true;
    return true;
}

// Going through malloc here would count one operator new twice. A null for size 0 would look like
// a failure, hence 1.
void* Allocate(std::size_t nSize) { return FailsNow() ? nullptr : __real_malloc(nSize != 0 ? nSize : 1); }

}  // namespace

namespace pov_test {

void FailAllocation(long nNth) {
    g_nCountdown = nNth > 0 ? nNth : 0;
    g_bFailed = false;
}

bool AllocationFailed() { return g_bFailed; }

long AllocationsBeforeFailure() { return g_nCountdown; }

}  // namespace pov_test

extern "C" void* __wrap_malloc(std::size_t nSize) { return FailsNow() ? nullptr : __real_malloc(nSize); }

void* operator new(std::size_t nSize) {
    if (void* p = Allocate(nSize)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t nSize) {
    if (void* p = Allocate(nSize)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept { return Allocate(nSize); }
void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept { return Allocate(nSize); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
