// What the process holds in memory, for the idle-task figure: its resident
// bytes and its heap's bytes in use. One file for each system
// (process_memory_posix.cpp, process_memory_win32.cpp), chosen by the build.
#pragma once

namespace pov_bench {

// Resident bytes of the process; -1 when the system does not say.
long long ResidentBytes();
// Bytes of the C heap in use (blocks handed out, with the library's own
// bookkeeping where the system counts it so).
long long HeapInUseBytes();
// Gives free heap pages back to the system, so that a later resident-size
// difference counts pages that were reused.
void TrimHeap();

}  // namespace pov_bench
