#include <cstdio>
#include <random>

#include "platform/guid.h"

namespace pov {

// A version-4 GUID from the system's random device.
CString SystemGuidText() {
    static std::random_device s_device;
    static std::mt19937_64 s_engine(((static_cast<unsigned long long>(s_device()) << 32) ^ s_device()));
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        unsigned long long r = s_engine() ^ (static_cast<unsigned long long>(s_device()) << 32);
        for (int j = 0; j < 8; ++j) b[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    CString s;
    s.Format("%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5],
             b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return s;
}

}  // namespace pov
