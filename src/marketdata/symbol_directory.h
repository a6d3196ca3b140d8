// What the symbol directory says about a quote record's symbol. Every call
// asks the directory afresh; nothing is kept between calls.
#pragma once

#include <cstdint>

#include "host/quote_record.h"
#include "platform/cstring.h"

// The full symbol code "code.exchange" (e.g. "2330.TW"), or empty text when
// there is no record, the exchange is unknown or either part is empty.
CString GetSymbolCode(const QuoteRecord* pRecord);
// The same code written into pBuffer (nRoom bytes, its zero included), for a
// caller that needs no text of its own: its length, 0 where GetSymbolCode
// gives the empty text, or -1 when it needs more room than nRoom.
int WriteSymbolCode(const QuoteRecord* pRecord, char* pBuffer, int nRoom);
// The record's own code as the full code takes it: szSymbol up to its zero
// (or the field's end), its blanks trimmed. Its length, 0 when there is no
// record or only blanks; nFirst receives its first byte's place in szSymbol.
// Asks the directory nothing. Inline: every record the host hands over is
// read so.
inline int RecordCodePart(const QuoteRecord* pRecord, int& nFirst) noexcept {
    nFirst = 0;
    if (pRecord == nullptr) return 0;
    // The blanks CString::Trim takes off: ' ' and '\t' to '\r' (9 to 13).
    auto isBlank = [](char ch) { return ch == ' ' || static_cast<unsigned char>(ch - '\t') <= '\r' - '\t'; };
    const char* pSymbol = pRecord->szSymbol;
    int nEnd = 0;
    while (nEnd < static_cast<int>(sizeof pRecord->szSymbol) && pSymbol[nEnd] != 0) ++nEnd;
    while (nEnd > 0 && isBlank(pSymbol[nEnd - 1])) --nEnd;
    while (nFirst < nEnd && isBlank(pSymbol[nFirst])) ++nFirst;
    return nEnd - nFirst;
}
// The directory's exchange id / symbol type of the record's symbol, or VALUE_NA.
std::int32_t GetSymbolExchangeID(const QuoteRecord* pRecord);
std::int32_t GetSymbolType(const QuoteRecord* pRecord);
// How many decimals the price nPrice (in the symbol's price units) is shown
// with, from the symbol's tick-size table; 0 or more.
int GetPriceDecimals(const QuoteRecord* pRecord, std::int32_t nPrice);
