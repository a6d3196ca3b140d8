// Halvet: the platform's tick-size tables.
#pragma once

#include <cstdint>
#include <memory>

#include "host/libs_export.h"

#if defined(HALVET_BUILD)
#define HALVET_API POV_DLL_EXPORT
#else
#define HALVET_API POV_DLL_IMPORT
#endif

#pragma pack(push, 1)
struct HalvetBand {
    std::int32_t Low;   // inclusive
    std::int32_t High;  // exclusive; 0x7FFFFFFF marks the last band
    std::int16_t Tick;
    std::uint8_t reserved[2];
};
struct Halvet {
    std::uint8_t reserved0[2];
    std::int16_t DP;    // decimal places of the prices in this record
    std::int16_t Tick;  // one tick for all prices; 0 = use Range
    std::uint8_t reserved6[2];
    HalvetBand Range[16];
};
#pragma pack(pop)
static_assert(sizeof(Halvet) == 8 + 16 * 12, "the Halvet record is packed");

class HALVET_API Spread {
public:
    // Empty = no table.
    static std::shared_ptr<const Halvet> GetInfo(short nSpreadType);
};
