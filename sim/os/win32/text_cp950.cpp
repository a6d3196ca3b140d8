// UTF-8 to CP950 through the system's code page tables; a character it
// could only approximate is refused.
#include "sim/libs/market/text_cp950.h"

#include <windows.h>

#include <vector>

// Converts through UTF-16 and returns true only for an exact conversion; strOut is cleared first
// and filled last, so after a failure it is empty.
bool Utf8ToCp950(const std::string& strUtf8, std::string& strOut) {
    strOut.clear();
    if (strUtf8.empty()) return true;
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail here instead of being replaced silently.
    int nWide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), static_cast<int>(strUtf8.size()),
                                    nullptr, 0);
    if (nWide <= 0) return false;
    std::vector<wchar_t> arrWide(static_cast<size_t>(nWide));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), static_cast<int>(strUtf8.size()), arrWide.data(),
                        nWide);
    BOOL bDefaultUsed = FALSE;
    // WC_NO_BEST_FIT_CHARS stops the system from choosing a lookalike; a character without an
    // exact match becomes the default character and sets bDefaultUsed.
    int nBytes =
        WideCharToMultiByte(950, WC_NO_BEST_FIT_CHARS, arrWide.data(), nWide, nullptr, 0, nullptr, &bDefaultUsed);
    if (nBytes <= 0 || bDefaultUsed) return false;
    std::vector<char> arrOut(static_cast<size_t>(nBytes));
    WideCharToMultiByte(950, WC_NO_BEST_FIT_CHARS, arrWide.data(), nWide, arrOut.data(), nBytes, nullptr,
                        &bDefaultUsed);
    if (bDefaultUsed) return false;
    strOut.assign(arrOut.data(), arrOut.size());
    return true;
}
