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

// The readers below run for every quote record, and are inline.

// The accessor's double as int32: values in [-2^31, 2^31) truncated toward
// zero, anything else (FIELD_NONE among them, and NaN) VALUE_NA.
inline std::int32_t QuoteValueToInt(double fValue) {
    // Comparisons are false for NaN, so it too becomes VALUE_NA.
    if (fValue >= -2147483648.0 && fValue < 2147483648.0) return static_cast<std::int32_t>(fValue);
    return VALUE_NA;
}

// Whether the record carries a part A / part B at all (size above zero).
inline bool HasPartA(const QuoteRecord* pRecord) { return pRecord != nullptr && pRecord->nSizeA > 0; }
inline bool HasPartB(const QuoteRecord* pRecord) { return pRecord != nullptr && pRecord->nSizeB > 0; }

// Field nField of a part of kind nKind (1 to nKinds, served by
// arrAccessors) whose nSize bytes are at pData, or VALUE_NA.
template <int nKinds>
inline std::int32_t ReadPartOfKind(const QuoteAccessor (&arrAccessors)[nKinds], std::int32_t nKind,
                                   const unsigned char* pData, std::int32_t nSize, int nField) {
    if (nKind < 1 || nKind > nKinds) return VALUE_NA;
    const QuoteAccessor pAccess = arrAccessors[nKind - 1];
    if (pAccess == nullptr) return VALUE_NA;
    return QuoteValueToInt(pAccess(pData, nSize, nField));
}

// A field of part A / part B of the record, or VALUE_NA when the record, the
// part or the field is missing. A part whose size is 0 or negative is absent;
// part B lies right behind whatever part A really holds.
inline std::int32_t ReadPartA(const QuoteRecord* pRecord, int nField) {
    if (!HasPartA(pRecord)) return VALUE_NA;
    return ReadPartOfKind(PartAAccessors, pRecord->nKindA, QuotePartA(pRecord), pRecord->nSizeA, nField);
}
inline std::int32_t ReadPartB(const QuoteRecord* pRecord, int nField) {
    if (!HasPartB(pRecord)) return VALUE_NA;
    const std::int32_t nSizeA = pRecord->nSizeA > 0 ? pRecord->nSizeA : 0;
    return ReadPartOfKind(PartBAccessors, pRecord->nKindB, QuotePartA(pRecord) + nSizeA, pRecord->nSizeB, nField);
}
