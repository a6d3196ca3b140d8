#include "params/param_numbers.h"

#include <climits>
#include <cstdlib>

int ReadDecimalInt(const CString& strText) noexcept {
    // strtol gives atoi's reading and reports overflow instead of invoking it.
    const long n = std::strtol(strText.GetString(), nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

// strtod is what atof is defined as.
double ReadDecimalNumber(const CString& strText) noexcept { return std::strtod(strText.GetString(), nullptr); }
