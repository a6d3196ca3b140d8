/*
 * Converts UTF-8 to code page 950 by way of UTF-16, asking Windows first for the size and then for
 * the text at both steps.
 */
#include "sim/hostapp/utf8_text.h"

#include <windows.h>

#include <vector>

std::string Utf8ToAnsi(const std::string& strUtf8) {
    if (strUtf8.empty()) return std::string();
    const int nIn = static_cast<int>(strUtf8.size());
    // The length is passed explicitly, so no terminating null is counted or converted.
    int nWide = MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), nIn, nullptr, 0);
    if (nWide <= 0) return std::string();
    std::vector<wchar_t> arrWide(static_cast<size_t>(nWide));
    MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), nIn, arrWide.data(), nWide);
    int nOut = WideCharToMultiByte(950, 0, arrWide.data(), nWide, nullptr, 0, nullptr, nullptr);
    if (nOut <= 0) return std::string();
    std::string strOut(static_cast<size_t>(nOut), '\0');
    WideCharToMultiByte(950, 0, arrWide.data(), nWide, strOut.data(), nOut, nullptr, nullptr);
    return strOut;
}
