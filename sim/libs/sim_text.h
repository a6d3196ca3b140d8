// Texts the stand-ins' C calls copy into a caller's buffer (snprintf's way:
// cut to fit and terminated, the whole length returned; -1 = no such text).
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

// What a stand-in's call answers for pszText into pszOut (nSize bytes).
inline int SimCopyText(const char* pszText, std::size_t nLength, char* pszOut, int nSize) noexcept {
    if (pszOut != nullptr && nSize > 0) {
        std::size_t nCopy = nLength < static_cast<std::size_t>(nSize) ? nLength : static_cast<std::size_t>(nSize) - 1;
        std::memcpy(pszOut, pszText, nCopy);
        pszOut[nCopy] = 0;
    }
    return nLength < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(nLength) : INT_MAX;
}

// The caller's side: the whole text into strText through such a call
// (fRead(char* pszOut, int nSize) -> length or -1); false when there is none.
template <typename TRead>
bool SimReadText(TRead fRead, std::string& strText) {
    char szFirst[64];
    int nLength = fRead(szFirst, static_cast<int>(sizeof szFirst));
    if (nLength < 0) return false;
    if (static_cast<std::size_t>(nLength) < sizeof szFirst) {
        strText.assign(szFirst, static_cast<std::size_t>(nLength));
        return true;
    }
    // Longer than the first try: once more with room for all of it.
    std::string strWhole(static_cast<std::size_t>(nLength) + 1, '\0');
    nLength = fRead(strWhole.data(), static_cast<int>(strWhole.size()));
    if (nLength < 0) return false;
    strWhole.resize(std::min(static_cast<std::size_t>(nLength), strWhole.size() - 1));
    strText = std::move(strWhole);
    return true;
}
