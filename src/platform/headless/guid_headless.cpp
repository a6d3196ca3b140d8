#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>

#include "platform/guid.h"

namespace pov {

namespace {

// n of the system's random bytes: the system call, else the random device
// (an old kernel), else (neither answers) the clock's nanoseconds and the
// process id, which still differ from one process to the next.
void SystemRandomBytes(unsigned char* pOut, size_t n) noexcept {
    size_t nFilled = 0;
    while (nFilled < n) {
        const ssize_t nRead = getrandom(pOut + nFilled, n - nFilled, 0);
        if (nRead <= 0) break;
        nFilled += static_cast<size_t>(nRead);
    }
    try {
        if (nFilled < n) {
            std::random_device device;
            for (; nFilled < n; ++nFilled) pOut[nFilled] = static_cast<unsigned char>(device());
        }
    } catch (...) {
        const std::uint64_t arrSeed[2] = {
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
            static_cast<std::uint64_t>(getpid())};
        for (; nFilled < n; ++nFilled)
            pOut[nFilled] = reinterpret_cast<const unsigned char*>(arrSeed)[nFilled % sizeof arrSeed];
    }
}

}  // namespace

void SystemGuidSeed(unsigned char (&b)[16]) noexcept { SystemRandomBytes(b, sizeof b); }

}  // namespace pov
