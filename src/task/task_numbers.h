// Numbers of quote fields and lot arithmetic that never overflows; parameter
// texts are read with the readers of params/param_numbers.h.
#pragma once

#include <climits>
#include <cstdint>

#include "host/quote_record.h"
#include "params/param_numbers.h"
#include "platform/afx.h"

namespace pov_task {

using ::ReadDecimalInt;
using ::ReadDecimalNumber;
// What ReadDecimalNumber gives for a quote field's text ("%d" of the value,
// "--" for VALUE_NA), without making the text: an int32 written in decimal
// reads back as exactly that value, and "--" reads as 0.
// (Both are read for every record: inline.)
inline double QuoteTextNumber(std::int32_t nValue) noexcept {
    return nValue == VALUE_NA ? 0.0 : static_cast<double>(nValue);
}
// floor(fValue) as an int when it is finite and fits; false otherwise.
inline bool FloorToInt(double fValue, int& nOut) noexcept {
    // The floor fits an int exactly for the values from INT_MIN to below
    // INT_MAX + 1 (no number is not among them): truncated toward zero, and
    // one less for a negative value that is not whole. Truncated, such a
    // value is an int, and only INT_MIN itself truncates to INT_MIN, so the
    // one less never leaves the range. (An int, not a 64-bit number: 32-bit
    // code converts to 64 bits on the x87 unit, with two changes of its
    // control word.)
    if (!(fValue >= static_cast<double>(INT_MIN) && fValue < static_cast<double>(INT_MAX) + 1.0)) return false;
    int n = static_cast<int>(fValue);
    if (static_cast<double>(n) > fValue) --n;
    nOut = n;
    return true;
}
// a + b, held within the int range.
int SaturatingAdd(int a, int b) noexcept;
// a held within [lo, hi].
int ClampInt(long long a, int lo, int hi) noexcept;

}  // namespace pov_task
