// Quote values as the task engine reads them: integer value and text together.
#pragma once

#include <cstdint>
#include <memory>

#include "host/quote_record.h"
#include "host/tarsel.h"
#include "platform/cstring.h"

// The value of field nField (5 trading state, 51 latest trade volume, 52
// cumulative volume; other ids read part B, then part A) or VALUE_NA;
// strText receives "%d" of the value, "--" for VALUE_NA, and stays empty when
// there is no record.
std::int32_t FormatQuoteField(const QuoteRecord* pRecord, int nField, CString& strText);
// The value FormatQuoteField gives for the field, without making its text
// (VALUE_NA when there is no record).
std::int32_t ReadQuoteField(const QuoteRecord* pRecord, int nField);
// The price in the symbol's price units as display text with the symbol's
// decimals (at most 4), or "--" when the directory does not know the symbol.
CString FormatQuotePrice(const QuoteRecord* pRecord, std::int32_t nPrice);
// The number FormatQuotePrice's text reads as (strtod's) for a record whose
// full code (nCode bytes at pCode) is known, without making the text, where
// the text is the price's own decimal: true and fNumber set. False where only
// the text says what it reads as: it rounds the price to fewer decimals than
// the symbol's, or it is "--" (no symbol). The directory fills the symbol
// object pSymbol keeps (made at the first call), so that a caller that keeps
// it allocates none.
bool QuoteCodePriceNumber(const char* pCode, int nCode, std::int32_t nPrice, double& fNumber,
                          std::shared_ptr<tarsel::CSymbol>& pSymbol);
