// UTF-8 to CP950 through the C library's iconv.
#include "sim/libs/market/text_cp950.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

// Converts the whole text in a single iconv call and succeeds only if every input byte was
// consumed; after a failure strOut is empty.
bool Utf8ToCp950(const std::string& strUtf8, std::string& strOut) {
    strOut.clear();
    if (strUtf8.empty()) return true;
    iconv_t hConv = iconv_open("CP950", "UTF-8");
    if (hConv == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> arrIn(strUtf8.begin(), strUtf8.end());
    // A CP950 character takes at most two bytes and a UTF-8 one at least one, so twice the input
    // size is enough.
    std::vector<char> arrOut(strUtf8.size() * 2 + 8);
    char* pIn = arrIn.data();
    size_t nInLeft = arrIn.size();
    char* pOut = arrOut.data();
    size_t nOutLeft = arrOut.size();
    size_t nDone = iconv(hConv, &pIn, &nInLeft, &pOut, &nOutLeft);
    iconv_close(hConv);
    if (nDone == static_cast<size_t>(-1) || nInLeft != 0) return false;
    strOut.assign(arrOut.data(), arrOut.size() - nOutLeft);
    return true;
}
