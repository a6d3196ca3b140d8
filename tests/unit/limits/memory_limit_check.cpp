// A runaway under the tests' memory limit, as every test program has it: it
// takes 16 MiB at a time, each written to, up to three times the limit, and
// must be stopped before it passes the limit. The outcome is printed with the
// time the runaway had.
//
// Natively and under Wine the allocation past the limit fails (exit 0 when
// that happens within the limit); under AddressSanitizer the sanitizer ends
// the process with its "hard rss limit exhausted" report, which the test
// looks for.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "support/memory_limit.h"

int main() {
    constexpr int kStepMb = 16;
    const int nLimitMb = pov_test::MemoryLimitMb();
    const int nCapMb = 3 * nLimitMb;
    const auto tStart = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count(); };

    std::vector<std::unique_ptr<char[]>> arrBlocks;
    int nTakenMb = 0;
    try {
        while (nTakenMb < nCapMb) {
            arrBlocks.emplace_back(new char[static_cast<size_t>(kStepMb) << 20]);
            std::memset(arrBlocks.back().get(), 1, static_cast<size_t>(kStepMb) << 20);
            nTakenMb += kStepMb;
        }
    } catch (const std::bad_alloc&) {
        if (nTakenMb <= nLimitMb) {
            std::printf("stopped by the memory limit after %d MiB in %.2f s (limit %d MiB)\n", nTakenMb, seconds(),
                        nLimitMb);
            return 0;
        }
        std::printf("an allocation failed only after %d MiB, beyond the limit of %d MiB\n", nTakenMb, nLimitMb);
        return 1;
    }
    std::printf("not stopped: %d MiB taken in %.2f s, the limit is %d MiB\n", nTakenMb, seconds(), nLimitMb);
    return 1;
}
