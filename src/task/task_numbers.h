// Numbers of quote fields and lot arithmetic that never overflows; parameter
// texts are read with the readers of params/param_numbers.h.
#pragma once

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
double QuoteTextNumber(std::int32_t nValue) noexcept;
// floor(fValue) as an int when it is finite and fits; false otherwise.
bool FloorToInt(double fValue, int& nOut) noexcept;
// a + b, held within the int range.
int SaturatingAdd(int a, int b) noexcept;
// a held within [lo, hi].
int ClampInt(long long a, int lo, int hi) noexcept;

}  // namespace pov_task
