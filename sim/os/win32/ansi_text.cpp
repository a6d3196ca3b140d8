// CP950 to UTF-8 through the system's code page tables.
#include "sim/replay/ansi_text.h"

#include <windows.h>

#include <vector>

namespace replay {

// Converts by way of UTF-16, since the system's functions translate a code page only to or from
// wide text; each step is called twice, first for the size and then to fill the buffer.
std::string AnsiToUtf8(const std::string& strAnsi) {
    // MultiByteToWideChar reports a length of 0 as an error, so empty text returns early.
    if (strAnsi.empty()) return strAnsi;
    const int nIn = static_cast<int>(strAnsi.size());
    int nWide = MultiByteToWideChar(950, 0, strAnsi.data(), nIn, nullptr, 0);
    if (nWide <= 0) return strAnsi;
    std::vector<wchar_t> arrWide(static_cast<size_t>(nWide));
    MultiByteToWideChar(950, 0, strAnsi.data(), nIn, arrWide.data(), nWide);
    int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, arrWide.data(), nWide, nullptr, 0, nullptr, nullptr);
    if (nUtf8 <= 0) return strAnsi;
    std::string strOut(static_cast<size_t>(nUtf8), '\0');
    WideCharToMultiByte(CP_UTF8, 0, arrWide.data(), nWide, strOut.data(), nUtf8, nullptr, nullptr);
    return strOut;
}

}  // namespace replay
