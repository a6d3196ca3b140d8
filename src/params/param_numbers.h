// Numbers typed by the user or carried in parameter texts, read the way the C
// library's atoi and atof read them, without their undefined cases.
#pragma once

#include "platform/afx.h"

// The leading decimal integer of the text (optional blanks and sign), 0 when
// there is none. Out-of-range values saturate instead of overflowing.
int ReadDecimalInt(const CString& strText) noexcept;
// The leading decimal number of the text, 0.0 when there is none.
double ReadDecimalNumber(const CString& strText) noexcept;
