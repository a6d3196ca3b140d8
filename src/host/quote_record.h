// The host's quote record: a packed 53-byte header, then part A (nSizeA bytes)
// and part B (nSizeB bytes). Little-endian, owned by the host, valid only
// during the call that hands it over.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct QuoteRecord {
    std::uint16_t nRecType;  // 0, 1 or 2
    std::int16_t nExchangeID;
    char szSymbol[21];
    std::int32_t nKindA;  // 1 to 27
    std::int32_t nSizeA;  // 0: no part A
    std::int32_t nTime;   // HHMMSS
    std::int32_t nKindB;  // 1 to 78
    std::int32_t nSizeB;  // 0: no part B
    std::uint8_t reserved45[4];
    std::int32_t nPrice;  // in the symbol's price units
};
#pragma pack(pop)

static_assert(sizeof(QuoteRecord) == 53, "the quote header is 53 bytes");

// Not available, in integer form; its text is "--".
constexpr std::int32_t VALUE_NA = INT32_MIN;
// What an accessor returns for a field its structure lacks.
constexpr double FIELD_NONE = -2147483648.0;

// Start of part A and part B behind the header.
inline const unsigned char* QuotePartA(const QuoteRecord* r) { return reinterpret_cast<const unsigned char*>(r) + 53; }
