// The working set is the system's resident size of the process; the heap is
// the C library's (msvcrt.dll's own heap), walked block by block.
#include <malloc.h>
#include <windows.h>

#include "process_memory.h"

// After windows.h, whose types it uses.
#include <psapi.h>

namespace pov_bench {

long long ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters;
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long long>(counters.WorkingSetSize);
}

long long HeapInUseBytes() {
    _HEAPINFO entry;
    entry._pentry = nullptr;
    long long nBytes = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) nBytes += static_cast<long long>(entry._size);
    return nBytes;
}

void TrimHeap() { _heapmin(); }

}  // namespace pov_bench
