// CP950 to UTF-8 through the C library's iconv.
#include "sim/replay/ansi_text.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace replay {

namespace {

bool IsPlainAscii(const std::string& str) {
    for (unsigned char ch : str)
        if (ch >= 0x80) return false;
    return true;
}

}  // namespace

std::string AnsiToUtf8(const std::string& strAnsi) {
    if (IsPlainAscii(strAnsi)) return strAnsi;
    // Opening a converter loads its tables: once for the program.
    static const iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == reinterpret_cast<iconv_t>(-1)) return strAnsi;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    std::string strOut;
    std::vector<char> arrBuf(4 * strAnsi.size() + 16);
    char* pIn = const_cast<char*>(strAnsi.data());
    size_t nInLeft = strAnsi.size();
    while (nInLeft > 0) {
        char* pOut = arrBuf.data();
        size_t nOutLeft = arrBuf.size();
        size_t nDone = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
        strOut.append(arrBuf.data(), arrBuf.size() - nOutLeft);
        if (nDone != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // An invalid or cut-off sequence: one replacement character, then go on
        // after the offending byte.
        strOut += "\xEF\xBF\xBD";
        ++pIn;
        --nInLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return strOut;
}

}  // namespace replay
