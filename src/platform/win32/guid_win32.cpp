#include <objbase.h>
#include <windows.h>

#include <cstring>

#include "platform/guid.h"

namespace pov {

// The system's own GUID, once a process: its bytes are random (version 4).
// Should the system refuse, the clock's count and the process id, which still
// differ from one process to the next.
void SystemGuidSeed(unsigned char (&b)[16]) noexcept {
    GUID guid;
    if (CoCreateGuid(&guid) == S_OK) {
        static_assert(sizeof guid == sizeof b, "a GUID is 16 bytes");
        std::memcpy(b, &guid, sizeof b);
        return;
    }
    LARGE_INTEGER nCount;
    QueryPerformanceCounter(&nCount);
    const unsigned long long arrSeed[2] = {static_cast<unsigned long long>(nCount.QuadPart),
                                           static_cast<unsigned long long>(GetCurrentProcessId())};
    std::memcpy(b, arrSeed, sizeof b);
}

}  // namespace pov
