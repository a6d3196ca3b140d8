// Allocation that fails on demand. An executable that links alloc_failure.cpp
// (and wraps malloc at link time, -Wl,--wrap=malloc) counts its allocations:
// operator new in every form, and the C library's malloc as called from the
// code linked into it (CString's buffers). Armed, the nth allocation from
// then on fails once, as it would with the address space used up; the rest
// succeed.
#pragma once

namespace pov_test {

// The nth allocation from now fails (1: the next one); 0 disarms.
void FailAllocation(long nNth);
// Whether the armed failure has happened since FailAllocation.
bool AllocationFailed();
// How many allocations are left before the failure (0: disarmed, or failed).
long AllocationsBeforeFailure();

// Arms for its lifetime, disarms after.
class CAllocationFailure {
public:
    explicit CAllocationFailure(long nNth) { FailAllocation(nNth); }
    ~CAllocationFailure() { FailAllocation(0); }
    CAllocationFailure(const CAllocationFailure&) = delete;
    CAllocationFailure& operator=(const CAllocationFailure&) = delete;
};

}  // namespace pov_test
