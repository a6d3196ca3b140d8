// Shared by the directory queries and the price formatter: the record's
// symbol as the directory knows it, and the decimals rule of its tick table.
#pragma once

#include <cstdint>
#include <memory>

#include "host/quote_record.h"
#include "host/tarsel.h"

// Looks the record's full symbol code up; true and pSymbol set when found.
bool LookupRecordSymbol(const QuoteRecord* pRecord, std::shared_ptr<tarsel::CSymbol>& pSymbol);
// The same for a record whose full code (nCode bytes at pCode) is known; a
// symbol object pSymbol already points to is filled in place.
bool LookupSymbolCode(const char* pCode, int nCode, std::shared_ptr<tarsel::CSymbol>& pSymbol);
// Display decimals of nPrice for a symbol the directory found.
int PriceDecimalsOf(const tarsel::CSymbol& rSymbol, std::int32_t nPrice);
