#include "marketdata/quote_fields.h"

namespace {

// The bytes of part A / part B as the header declares them. A size of zero or
// less is no part; part B starts behind whatever part A really holds.
const unsigned char* PartAData(const QuoteRecord* pRecord) { return QuotePartA(pRecord); }
const unsigned char* PartBData(const QuoteRecord* pRecord) {
    std::int32_t nSizeA = pRecord->nSizeA > 0 ? pRecord->nSizeA : 0;
    return QuotePartA(pRecord) + nSizeA;
}

}  // namespace

std::int32_t QuoteValueToInt(double fValue) {
    // Comparisons are false for NaN, so it too becomes VALUE_NA.
    if (fValue >= -2147483648.0 && fValue < 2147483648.0) return static_cast<std::int32_t>(fValue);
    return VALUE_NA;
}

bool HasPartA(const QuoteRecord* pRecord) { return pRecord != nullptr && pRecord->nSizeA > 0; }
bool HasPartB(const QuoteRecord* pRecord) { return pRecord != nullptr && pRecord->nSizeB > 0; }

std::int32_t ReadPartA(const QuoteRecord* pRecord, int nField) {
    if (!HasPartA(pRecord)) return VALUE_NA;
    std::int32_t nKind = pRecord->nKindA;
    if (nKind < 1 || nKind > QUOTE_KINDS_A) return VALUE_NA;
    QuoteAccessor pAccess = PartAAccessors[nKind - 1];
    if (pAccess == nullptr) return VALUE_NA;
    return QuoteValueToInt(pAccess(PartAData(pRecord), pRecord->nSizeA, nField));
}

std::int32_t ReadPartB(const QuoteRecord* pRecord, int nField) {
    if (!HasPartB(pRecord)) return VALUE_NA;
    std::int32_t nKind = pRecord->nKindB;
    if (nKind < 1 || nKind > QUOTE_KINDS_B) return VALUE_NA;
    QuoteAccessor pAccess = PartBAccessors[nKind - 1];
    if (pAccess == nullptr) return VALUE_NA;
    return QuoteValueToInt(pAccess(PartBData(pRecord), pRecord->nSizeB, nField));
}
