#include "number_text.h"

namespace replay {

std::string GroupedNumber(long long n) {
    // The magnitude as unsigned: the most negative number has no positive twin.
    unsigned long long nMagnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string strDigits = std::to_string(nMagnitude);
    std::string strOut;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        if (i > 0 && (strDigits.size() - i) % 3 == 0) strOut += ',';
        strOut += strDigits[i];
    }
    return n < 0 ? "-" + strOut : strOut;
}

std::string Counted(long long n, const char* pszOne, const char* pszMany) {
    return GroupedNumber(n) + " " + (n == 1 ? pszOne : pszMany);
}

}  // namespace replay
