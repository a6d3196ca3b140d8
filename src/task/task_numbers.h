// Reading numbers out of parameter texts the way the C library's atoi and atof
// do, and lot arithmetic that never overflows.
#pragma once

#include <cstdint>

#include "host/quote_record.h"
#include "platform/afx.h"

namespace pov_task {

// The leading decimal integer of the text (optional blanks and sign), 0 when
// there is none. Out-of-range values saturate instead of overflowing.
int ReadDecimalInt(const CString& strText) noexcept;
// The leading decimal number of the text, 0.0 when there is none.
double ReadDecimalNumber(const CString& strText) noexcept;
// What ReadDecimalNumber gives for a quote field's text ("%d" of the value,
// "--" for VALUE_NA), without making the text: an int32 written in decimal
// reads back as exactly that value, and "--" reads as 0.
double QuoteTextNumber(std::int32_t nValue) noexcept;
// floor(fValue) as an int when it is finite and fits; false otherwise.
bool FloorToInt(double fValue, int& nOut) noexcept;
// a + b, held within the int range.
int SaturatingAdd(int a, int b) noexcept;
// a held within [lo, hi].
int ClampInt(long long a, int lo, int hi) noexcept;

}  // namespace pov_task
