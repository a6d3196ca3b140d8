// Reading the fields of a quote record by numeric id.
//
// A record carries up to two payload structures behind its 53-byte header:
// part A, a quote structure of kind 1 to 27, and part B, a trade structure of
// kind 1 to 78. Each kind has an accessor that maps field ids to the bytes of
// its structure; callers never see the layouts.
#pragma once

#include <cstdint>

#include "host/quote_record.h"

// An accessor: the field's value as a double, or FIELD_NONE when the structure
// has no such field. It is told how many bytes of the structure the record
// really holds and reads nothing beyond them: a field that does not fit whole
// reads as missing.
typedef double (*QuoteAccessor)(const unsigned char* pData, std::int32_t nSize, int nField);

constexpr int QUOTE_KINDS_A = 27;
constexpr int QUOTE_KINDS_B = 78;

// Slot k - 1 serves kind k. Every part-A slot is filled; part-B slots 77 and
// 78 are empty (nullptr).
extern const QuoteAccessor PartAAccessors[QUOTE_KINDS_A];
extern const QuoteAccessor PartBAccessors[QUOTE_KINDS_B];

// The accessor's double as int32: values in [-2^31, 2^31) truncated toward
// zero, anything else (FIELD_NONE among them, and NaN) VALUE_NA.
std::int32_t QuoteValueToInt(double fValue);

// A field of part A / part B of the record, or VALUE_NA when the record, the
// part or the field is missing. A part whose size is 0 or negative is absent;
// part B lies right behind part A.
std::int32_t ReadPartA(const QuoteRecord* pRecord, int nField);
std::int32_t ReadPartB(const QuoteRecord* pRecord, int nField);

// Whether the record carries a part A / part B at all (size above zero).
bool HasPartA(const QuoteRecord* pRecord);
bool HasPartB(const QuoteRecord* pRecord);
