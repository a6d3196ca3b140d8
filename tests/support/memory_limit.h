// The memory every test executable may take, so that a runaway (a loop that
// keeps allocating) fails in seconds instead of taking the machine's memory.
// A program linked with pov_test_memory (every GoogleTest executable, the
// corpus replays) is limited from its start: memory_limit.cpp sets the limit
// while the program's static objects are made, before main.
#pragma once

namespace pov_test {

// The limit in MiB, as the build set it (POV_TEST_MEMORY_MB).
int MemoryLimitMb();

// Puts the limit on this process:
//  - Linux: the data segment (RLIMIT_DATA: heap and private writable
//    mappings), so that an allocation past it fails at once;
//  - under AddressSanitizer, which maps terabytes of shadow memory that such
//    a limit would refuse: the sanitizer's own resident-memory limit, given
//    in the options memory_limit.cpp hands it (the process then ends with the
//    sanitizer's report);
//  - Windows: nothing here; a test program under Wine is a Linux process,
//    and its emulator (cmake/wine-test.sh) sets the same data limit on it.
void LimitMemory();

}  // namespace pov_test
