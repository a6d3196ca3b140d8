#include "guid.h"

#include <cstdint>
#include <cstring>

namespace pov {
namespace {
CString (*g_testSource)() = nullptr;

// The ids' bits: two 64-bit sequences, each started at a random point drawn
// from the system once a process and stepped by an odd constant, every value
// mixed by a bijection (SplitMix64's finaliser). Neither sequence repeats
// within 2^64 values, and ids, of one process or of two, are as unlikely to
// be alike as random ones. An id names a trigger to the host and is no
// secret: the system's random bytes for each id cost a trigger more than all
// the rest of its work (on Linux a system call; under Wine, CoCreateGuid
// makes one for every GUID as well).
class CGuidBits {
public:
    CGuidBits() noexcept {
        unsigned char b[16];
        SystemGuidSeed(b);
        std::memcpy(&m_nHigh, b, 8);
        std::memcpy(&m_nLow, b + 8, 8);
    }
    void Take(unsigned char* pOut) noexcept {
        const std::uint64_t nHigh = Mix(m_nHigh += kStep);
        const std::uint64_t nLow = Mix(m_nLow += kStep);
        std::memcpy(pOut, &nHigh, 8);
        std::memcpy(pOut + 8, &nLow, 8);
    }

private:
    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;
    static std::uint64_t Mix(std::uint64_t z) noexcept {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t m_nHigh = 0;
    std::uint64_t m_nLow = 0;
};

// The text of a GUID's 16 bytes, taken in the order the text reads them
// (its first group is the first four bytes).
CString GuidTextOf(const unsigned char (&b)[16]) {
    // Where each byte's two digits go: groups of 4, 2, 2, 2 and 6 bytes.
    static constexpr unsigned char kAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    // The two digits of every byte.
    static const struct CHexPairs {
        char ch[256][2];
        CHexPairs() noexcept {
            const char* const pszDigits = "0123456789abcdef";
            for (int i = 0; i < 256; ++i) {
                ch[i][0] = pszDigits[i >> 4];
                ch[i][1] = pszDigits[i & 0x0F];
            }
        }
    } s_hex;
    CString strText;
    char* const p = strText.GetBuffer(36);
    p[8] = p[13] = p[18] = p[23] = '-';
    for (int i = 0; i < 16; ++i) std::memcpy(p + kAt[i], s_hex.ch[b[i]], 2);
    strText.ReleaseBuffer(36);
    return strText;
}

}  // namespace

CString NewGuidText() { return g_testSource ? g_testSource() : SystemGuidText(); }
void SetGuidSourceForTesting(CString (*source)()) { g_testSource = source; }

CString SystemGuidText() {
    static CGuidBits s_bits;  // one user-interface thread: no lock
    unsigned char b[16];
    s_bits.Take(b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return GuidTextOf(b);
}

}  // namespace pov
