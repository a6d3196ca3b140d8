/*
 * Takes the resident size from the kernel's statm file and the heap use from glibc's own counters.
 */
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "process_memory.h"

namespace pov_bench {

long long ResidentBytes() {
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (pFile == nullptr) return -1;
    long long nSize = 0;
    long long nResident = 0;
    const int nRead = std::fscanf(pFile, "%lld %lld", &nSize, &nResident);
    std::fclose(pFile);
    if (nRead != 2) return -1;
    // statm counts in pages, so the figure needs the page size.
    return nResident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

long long HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks mapped on their own are in hblkhd alone.
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

void TrimHeap() { malloc_trim(0); }

}  // namespace pov_bench
