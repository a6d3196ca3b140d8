#include <sys/random.h>

#include <cstddef>
#include <cstring>
#include <random>

#include "platform/guid.h"

namespace pov {

namespace {

// The system's random bytes, drawn a pool at a time: a trigger makes a GUID,
// and one draw from the system per GUID costs more than all the rest of it.
class CRandomPool {
public:
    void Take(unsigned char* pOut, size_t n) {
        if (sizeof m_arrBytes - m_nNext >= n) {  // the pool has them all
            std::memcpy(pOut, m_arrBytes + m_nNext, n);
            m_nNext += n;
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            if (m_nNext == sizeof m_arrBytes) Refill();
            pOut[i] = m_arrBytes[m_nNext++];
        }
    }

private:
    void Refill() {
        size_t nFilled = 0;
        while (nFilled < sizeof m_arrBytes) {
            const ssize_t n = getrandom(m_arrBytes + nFilled, sizeof m_arrBytes - nFilled, 0);
            if (n <= 0) break;
            nFilled += static_cast<size_t>(n);
        }
        // Without the system call (an old kernel), the random device.
        if (nFilled < sizeof m_arrBytes) {
            std::random_device device;
            for (; nFilled < sizeof m_arrBytes; ++nFilled) m_arrBytes[nFilled] = static_cast<unsigned char>(device());
        }
        m_nNext = 0;
    }

    unsigned char m_arrBytes[4096];
    size_t m_nNext = sizeof m_arrBytes;
};

}  // namespace

// A version-4 GUID from the system's random bytes.
CString SystemGuidText() {
    static CRandomPool s_pool;  // one user-interface thread: no lock
    unsigned char b[16];
    s_pool.Take(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Where each byte's two digits go: groups of 4, 2, 2, 2 and 6 bytes.
    static constexpr unsigned char kAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    static const char kHex[] = "0123456789abcdef";
    char szText[37];
    szText[8] = szText[13] = szText[18] = szText[23] = '-';
    for (int i = 0; i < 16; ++i) {
        szText[kAt[i]] = kHex[b[i] >> 4];
        szText[kAt[i] + 1] = kHex[b[i] & 0x0F];
    }
    szText[36] = 0;
    return CString(szText, 36);
}

}  // namespace pov
