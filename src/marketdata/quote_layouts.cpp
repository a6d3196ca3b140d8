/*
 * Turns a field id into the bytes of one quote or trade structure and reads them as a double. Each
 * structure is described by a constant table of id, offset and type, and a layout may rest on a
 * base layout whose fields are tried first. The layouts stand in two arrays by kind, and each
 * accessor is a template instance bound to one slot of them. Four ids have their places worked out
 * during compilation, while the others walk the layout in ReadQuoteLayout; both ways must give the
 * same answer for the same bytes. The tables are constant, so no setup call is needed and reads
 * share no changing state.
 */
#include "marketdata/quote_layouts.h"

#include <cstddef>
#include <cstring>

#include "host/quote_record.h"
#include "marketdata/quote_fields.h"

namespace {

// Short names for the table rows below. A row is field id, byte offset, stored type; the offset
// counts from the start of the whole part, also in a layout that extends another, so a layer's
// rows do not restart at 0.
constexpr QuoteFieldType I8 = QuoteFieldType::Int8;
constexpr QuoteFieldType U8 = QuoteFieldType::UInt8;
constexpr QuoteFieldType I16 = QuoteFieldType::Int16;
constexpr QuoteFieldType U16 = QuoteFieldType::UInt16;
constexpr QuoteFieldType I32 = QuoteFieldType::Int32;
constexpr QuoteFieldType U32 = QuoteFieldType::UInt32;
constexpr QuoteFieldType F64 = QuoteFieldType::Double;
// One signed byte like I8, except that ReadStored turns a stored 0 into 48.
constexpr QuoteFieldType CHR = QuoteFieldType::CharCode;

// Must agree with the types ReadStored copies: the bounds checks ask for this many bytes before
// ReadStored touches them, so a width too small here would let a read run past the part.
constexpr int WidthOf(QuoteFieldType eType) {
    switch (eType) {
        case QuoteFieldType::Int8:
        case QuoteFieldType::UInt8:
        case QuoteFieldType::CharCode:
            return 1;
        case QuoteFieldType::Int16:
        case QuoteFieldType::UInt16:
            return 2;
        case QuoteFieldType::Int32:
        case QuoteFieldType::UInt32:
            return 4;
        case QuoteFieldType::Double:
            return 8;
    }
    // Reached only by a value that is no enumerator; the largest width makes the bounds check ask
    // for the most.
    return 8;
}

// N comes from the array itself, so a row added to a table is counted without further edits. The
// layout keeps a pointer to the array and to its base, so both need static storage.
template <std::size_t N>
constexpr QuoteLayout Layout(const QuoteLayout* pBase, const QuoteFieldSpec (&arrFields)[N]) {
    // The size starts from the base's end because a layer may only fill holes in its base. The
    // rows need not be sorted by offset: the furthest field end wins.
    std::int32_t nEnd = pBase != nullptr ? pBase->nSize : 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::int32_t nFieldEnd = arrFields[i].nOffset + WidthOf(arrFields[i].eType);
        if (nFieldEnd > nEnd) nEnd = nFieldEnd;
    }
    // The size describes the full structure. Reads do not compare against it but against each
    // field's own end, so a part cut short still yields the fields it holds whole.
    return QuoteLayout{pBase, arrFields, static_cast<int>(N), nEnd};
}
// For kinds that add nothing to their base, since an array of no rows cannot be declared. The base
// must not be null here, as its size is taken over.
constexpr QuoteLayout Layout(const QuoteLayout* pBase) { return QuoteLayout{pBase, nullptr, 0, pBase->nSize}; }

// ---------------------------------------------------------------------------
// Part A: quote structures.
//
// Kinds 1 to 26 share a common head; kind 1 extends it, and most quote kinds
// extend kind 1 or only the head. Kind 27 carries a head of its own.

constexpr QuoteFieldSpec kHeadFields[] = {
    {3, 0, I32},  // date, seconds since 1970-01-01
    {5, 4, I8},   // trading state
    {133, 5, I32},
    {532, 11, I32},  // exchange-specific state
};
// Ends at 15 (532 at 11, four bytes). Bytes 9 and 10 belong to no field of the head.
constexpr QuoteLayout kHead = Layout(nullptr, kHeadFields);

// Field 4 fills the head's hole at 9 and 10; the other rows carry on at 15, right behind the head.
constexpr QuoteFieldSpec kA1Fields[] = {
    {4, 9, I16},    {6, 15, I32},   {7, 19, I32},   {8, 23, I32},   {9, 27, I32},   {77, 31, I32},
    {82, 35, I32},  {83, 39, I32},  {84, 43, I32},  {85, 47, I32},  {126, 51, I32}, {501, 55, I32},
    {502, 59, I32}, {503, 63, I32}, {504, 67, I32}, {505, 71, I32}, {506, 75, I32},
};
// Ends at 79 (506 at 75, four bytes), which is why most tables that extend it begin at offset 79.
// Moving a field here means checking all of those.
constexpr QuoteLayout kA1 = Layout(&kHead, kA1Fields);

// Kinds that extend kind 1.
constexpr QuoteFieldSpec kA2Fields[] = {
    {22, 116, I32}, {23, 120, I32}, {24, 124, I32}, {25, 128, I32}, {26, 132, I32}, {32, 156, I32},
    {33, 160, I32}, {34, 164, I32}, {35, 168, I32}, {36, 172, I32}, {52, 184, I32},
};
constexpr QuoteFieldSpec kA3Fields[] = {{52, 79, I32}, {51, 83, I32}, {10, 87, I32}};
constexpr QuoteFieldSpec kA4Fields[] = {
    {22, 79, I32}, {23, 83, I32},  {24, 87, I32},  {25, 91, I32},  {26, 95, I32},
    {32, 99, I32}, {33, 103, I32}, {34, 107, I32}, {35, 111, I32}, {36, 115, I32},
};
constexpr QuoteFieldSpec kA5Fields[] = {{52, 79, I32}, {39, 83, I32}, {124, 87, I32}, {125, 91, I32}};
constexpr QuoteFieldSpec kA6Fields[] = {
    {39, 79, I32},   {124, 83, I32},  {125, 87, I32},  {427, 91, F64},  {428, 99, F64},
    {429, 107, F64}, {430, 115, F64}, {431, 123, F64}, {432, 131, F64},
};
constexpr QuoteFieldSpec kA10Fields[] = {{52, 79, I32}, {427, 83, F64}, {428, 91, F64}};
constexpr QuoteFieldSpec kA11Fields[] = {{13, 79, I32}, {14, 83, I32}, {52, 87, I32}};
// Mixed widths without padding: 40 takes bytes 83 and 84, 41 takes byte 85, and the structure ends
// at 86.
constexpr QuoteFieldSpec kA12Fields[] = {{39, 79, I32}, {40, 83, I16}, {41, 85, U8}};
constexpr QuoteFieldSpec kA13Fields[] = {{52, 79, I32}, {51, 83, I32}, {47, 87, I32}, {48, 91, I32}};
constexpr QuoteFieldSpec kA15Fields[] = {{124, 79, I32}, {125, 83, I32}};
constexpr QuoteFieldSpec kA18Fields[] = {{22, 79, I32}, {32, 83, I32}, {27, 87, I32}, {37, 91, I32}};
// Field 135 is unsigned: 3000000000 comes back whole as a double, but QuoteValueToInt makes
// VALUE_NA of anything from 2^31 up.
constexpr QuoteFieldSpec kA19Fields[] = {{52, 79, I32}, {134, 83, U16}, {135, 85, U32}};
constexpr QuoteFieldSpec kA21Fields[] = {{427, 79, F64}, {428, 87, F64}, {429, 95, F64}, {430, 103, F64}};
constexpr QuoteFieldSpec kA22Fields[] = {
    {52, 79, I32}, {22, 83, I32}, {23, 87, I32}, {24, 91, I32}, {32, 95, I32}, {33, 99, I32}, {34, 103, I32},
};
constexpr QuoteFieldSpec kA23Fields[] = {{601, 79, U8}, {602, 80, U16}, {603, 82, I32}};

// Kinds that extend only the head.
constexpr QuoteFieldSpec kA8Fields[] = {{6, 15, I32}, {52, 19, I32}};
// Field 6 is at 15 as in kind 1, but 19 holds 47 where kind 1 has 7. Such a kind therefore cannot
// use kA1 as its base and names field 6 itself.
constexpr QuoteFieldSpec kA9Fields[] = {{6, 15, I32}, {47, 19, I32}, {48, 23, I32}, {52, 27, I32}};
constexpr QuoteFieldSpec kA16Fields[] = {{47, 15, I32}, {48, 19, I32}, {51, 23, I32}, {52, 27, I32}};
constexpr QuoteFieldSpec kA24Fields[] = {{13, 15, I32}, {14, 19, I32}};
constexpr QuoteFieldSpec kA25Fields[] = {{879, 15, F64}, {880, 23, F64}};
// The rows follow the bytes, not the ids: 52 comes before 6 here. Lookup goes by id, so the order
// has no effect on the result.
constexpr QuoteFieldSpec kA26Fields[] = {{52, 15, I32}, {6, 19, I32}, {7, 23, I32}, {8, 27, I32}, {9, 31, I32}};

// Kind 27: self-contained, its 532 right behind 133.
constexpr QuoteFieldSpec kA27Fields[] = {
    {3, 0, I32},     {5, 4, I8},      {133, 5, I32},   {532, 9, I32},   {6, 13, I32},    {7, 17, I32},
    {8, 21, I32},    {9, 25, I32},    {77, 29, I32},   {13, 33, I32},   {52, 37, I32},   {501, 41, I32},
    {502, 45, I32},  {503, 49, I32},  {504, 53, I32},  {505, 57, I32},  {506, 61, I32},  {879, 65, F64},
    {880, 73, F64},  {881, 81, F64},  {882, 89, F64},  {883, 97, F64},  {884, 105, F64}, {885, 113, F64},
    {886, 121, F64}, {887, 129, F64}, {888, 137, F64}, {889, 145, F64}, {890, 153, F64}, {891, 161, F64},
    {892, 169, F64}, {893, 177, F64}, {894, 185, F64}, {895, 193, F64}, {896, 201, F64}, {897, 209, F64},
    {898, 217, F64}, {899, 225, F64}, {900, 233, F64}, {901, 241, F64}, {902, 249, F64}, {903, 257, F64},
    {904, 265, F64}, {905, 273, F64}, {906, 281, F64}, {907, 289, F64}, {908, 297, F64}, {909, 305, F64},
    {910, 313, F64}, {911, 321, F64}, {912, 329, F64}, {913, 337, F64}, {914, 345, F64}, {915, 353, F64},
    {916, 361, F64}, {917, 369, F64}, {918, 377, F64}, {919, 385, F64}, {920, 393, F64}, {921, 401, F64},
    {922, 409, F64}, {923, 417, F64}, {924, 425, F64}, {925, 433, F64}, {926, 441, F64}, {927, 449, F64},
    {928, 457, F64},
};

// The kind's own fields start at 116, not at 79, and there are further holes at 136 to 155 and 176
// to 183. No row names those bytes, so no id reaches them; the size still counts them: 184 + 4 =
// 188.
constexpr QuoteLayout kA2 = Layout(&kA1, kA2Fields);
constexpr QuoteLayout kA3 = Layout(&kA1, kA3Fields);
constexpr QuoteLayout kA4 = Layout(&kA1, kA4Fields);
constexpr QuoteLayout kA5 = Layout(&kA1, kA5Fields);
constexpr QuoteLayout kA6 = Layout(&kA1, kA6Fields);
// Only the head's four fields can be read from this kind, and likewise from kinds 14, 17 and 20.
// Asking for 51 or 52 gives FIELD_NONE whatever the part's size.
constexpr QuoteLayout kA7 = Layout(&kHead);
constexpr QuoteLayout kA8 = Layout(&kHead, kA8Fields);
constexpr QuoteLayout kA9 = Layout(&kHead, kA9Fields);
constexpr QuoteLayout kA10 = Layout(&kA1, kA10Fields);
constexpr QuoteLayout kA11 = Layout(&kA1, kA11Fields);
constexpr QuoteLayout kA12 = Layout(&kA1, kA12Fields);
constexpr QuoteLayout kA13 = Layout(&kA1, kA13Fields);
constexpr QuoteLayout kA14 = Layout(&kHead);
constexpr QuoteLayout kA15 = Layout(&kA1, kA15Fields);
constexpr QuoteLayout kA16 = Layout(&kHead, kA16Fields);
constexpr QuoteLayout kA17 = Layout(&kHead);
constexpr QuoteLayout kA18 = Layout(&kA1, kA18Fields);
constexpr QuoteLayout kA19 = Layout(&kA1, kA19Fields);
constexpr QuoteLayout kA20 = Layout(&kHead);
constexpr QuoteLayout kA21 = Layout(&kA1, kA21Fields);
constexpr QuoteLayout kA22 = Layout(&kA1, kA22Fields);
constexpr QuoteLayout kA23 = Layout(&kA1, kA23Fields);
constexpr QuoteLayout kA24 = Layout(&kHead, kA24Fields);
constexpr QuoteLayout kA25 = Layout(&kHead, kA25Fields);
constexpr QuoteLayout kA26 = Layout(&kHead, kA26Fields);
// Has no base because its 532 is at 9. With kHead as base, the base's entry would be tried first
// and 532 would be read from offset 11.
constexpr QuoteLayout kA27 = Layout(nullptr, kA27Fields);

// Kind k is at index k - 1. The accessors are instantiated from this array, so a null slot would
// stop the build.
constexpr const QuoteLayout* kLayoutsA[QUOTE_KINDS_A] = {
    &kA1,  &kA2,  &kA3,  &kA4,  &kA5,  &kA6,  &kA7,  &kA8,  &kA9,  &kA10, &kA11, &kA12, &kA13, &kA14,
    &kA15, &kA16, &kA17, &kA18, &kA19, &kA20, &kA21, &kA22, &kA23, &kA24, &kA25, &kA26, &kA27,
};

// The asserts catch a mistyped offset or type in the last field of a table; an error further
// inside does not change the size and passes unnoticed.
static_assert(kA1.nSize == 79, "kind 1 quote is 79 bytes");
// The last fields give 184 + 4, 131 + 8, 27 + 4 and 457 + 8.
static_assert(kA2.nSize == 188 && kA6.nSize == 139 && kA9.nSize == 31 && kA27.nSize == 465,
              "layered quote kinds end where their last field ends");

// ---------------------------------------------------------------------------
// Part B: trade structures, flat. Most trade kinds open with the trade's
// time, price, volume and the cumulative volume (47, 48, 51, 52 at 0 to 12);
// the kinds fall into a few families that share one layout.

// Kind 1: the trade tick.
constexpr QuoteFieldSpec kTradeTickFields[] = {
    {47, 0, I32},  {48, 4, I32},  {51, 8, I32},  {52, 12, I32},
    {49, 16, I32}, {50, 20, I32}, {53, 24, CHR}, {167, 25, I32},
};
// Kind 2: the trade with its session mark.
constexpr QuoteFieldSpec kTradeMarkedFields[] = {
    {47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {534, 16, I8}};
// Just the four trade fields.
constexpr QuoteFieldSpec kTradeCoreFields[] = {{47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}};
// The trade and its sequence number.
constexpr QuoteFieldSpec kTradeSeqFields[] = {{47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {167, 16, I32}};
// The trade with the best bid and ask at that moment.
constexpr QuoteFieldSpec kTradeQuotedFields[] = {
    {47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {49, 16, I32}, {50, 20, I32},
};
// The trade with its flags (session mark, character code).
constexpr QuoteFieldSpec kTradeFlaggedFields[] = {
    {47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {534, 16, I8}, {53, 17, CHR},
};
// The odd-lot trade: bid, sequence number, board.
constexpr QuoteFieldSpec kTradeOddLotFields[] = {
    {47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {49, 16, I32}, {167, 20, I32}, {534, 24, U8},
};
// The trade with its turnover as a double.
constexpr QuoteFieldSpec kTradeTurnoverFields[] = {
    {47, 0, I32}, {48, 4, I32}, {51, 8, I32}, {52, 12, I32}, {427, 16, F64}};
// Kinds without the trade fields: an indicative price and an end-of-day
// statistic.
constexpr QuoteFieldSpec kIndicativeFields[] = {{47, 0, I32}, {60, 4, I32}, {61, 8, I32}, {62, 12, U16}};
// Here 52 is at 0, where the other trade layouts that carry it have it at 12. Code that reads by
// id is not affected, but no offset may be assumed for all kinds.
constexpr QuoteFieldSpec kDayStatFields[] = {{52, 0, I32}, {63, 4, I32}, {64, 8, U32}, {428, 12, F64}};

// Trade layouts have no base, so their size comes from their own rows alone. The one-byte 53 at 24
// puts 167 at 25, off any four-byte step.
constexpr QuoteLayout kTradeTick = Layout(nullptr, kTradeTickFields);
constexpr QuoteLayout kTradeMarked = Layout(nullptr, kTradeMarkedFields);
constexpr QuoteLayout kTradeCore = Layout(nullptr, kTradeCoreFields);
constexpr QuoteLayout kTradeSeq = Layout(nullptr, kTradeSeqFields);
constexpr QuoteLayout kTradeQuoted = Layout(nullptr, kTradeQuotedFields);
constexpr QuoteLayout kTradeFlagged = Layout(nullptr, kTradeFlaggedFields);
constexpr QuoteLayout kTradeOddLot = Layout(nullptr, kTradeOddLotFields);
constexpr QuoteLayout kTradeTurnover = Layout(nullptr, kTradeTurnoverFields);
constexpr QuoteLayout kIndicative = Layout(nullptr, kIndicativeFields);
constexpr QuoteLayout kDayStat = Layout(nullptr, kDayStatFields);

// 167 at 25 plus four bytes is 29; 534 at 16 plus one byte is 17.
static_assert(kTradeTick.nSize == 29 && kTradeMarked.nSize == 17, "trade tick sizes");

// Kind k at index k - 1; 77 and 78 have no accessor.
constexpr const QuoteLayout* kLayoutsB[QUOTE_KINDS_B] = {
    /*  1 */ &kTradeTick,    &kTradeMarked,   &kTradeCore,     &kTradeSeq,     &kTradeQuoted,
    /*  6 */ &kTradeFlagged, &kTradeOddLot,   &kTradeTurnover, &kTradeCore,    &kTradeSeq,
    /* 11 */ &kTradeQuoted,  &kTradeFlagged,  &kIndicative,    &kTradeCore,    &kTradeOddLot,
    /* 16 */ &kTradeSeq,     &kTradeTurnover, &kTradeQuoted,   &kDayStat,      &kTradeCore,
    /* 21 */ &kTradeFlagged, &kTradeSeq,      &kTradeCore,     &kTradeQuoted,  &kTradeOddLot,
    /* 26 */ &kIndicative,   &kTradeTurnover, &kTradeCore,     &kTradeSeq,     &kTradeFlagged,
    /* 31 */ &kTradeQuoted,  &kTradeCore,     &kDayStat,       &kTradeSeq,     &kTradeOddLot,
    /* 36 */ &kTradeCore,    &kTradeTurnover, &kTradeFlagged,  &kTradeQuoted,  &kTradeSeq,
    /* 41 */ &kTradeCore,    &kIndicative,    &kTradeOddLot,   &kTradeSeq,     &kTradeCore,
    /* 46 */ &kTradeQuoted,  &kTradeFlagged,  &kTradeTurnover, &kTradeCore,    &kTradeSeq,
    /* 51 */ &kDayStat,      &kTradeCore,     &kTradeQuoted,   &kTradeOddLot,  &kTradeSeq,
    /* 56 */ &kTradeFlagged, &kTradeCore,     &kTradeTurnover, &kIndicative,   &kTradeSeq,
    /* 61 */ &kTradeCore,    &kTradeQuoted,   &kTradeOddLot,   &kTradeFlagged, &kTradeCore,
    /* 66 */ &kTradeSeq,     &kDayStat,       &kTradeTurnover, &kTradeCore,    &kTradeQuoted,
    /* 71 */ &kTradeSeq,     &kTradeFlagged,  &kTradeCore,     &kIndicative,   &kTradeOddLot,
    /* 76 */ &kTradeCore,    nullptr,         nullptr,
};

// A stored value of type T, read from a record that need not be aligned.
template <class T>
T Stored(const unsigned char* p) {
    // A copy of the bytes works at any address, where reading through a cast pointer would need
    // alignment. It keeps the machine's byte order, and the caller must have checked that
    // sizeof(T) bytes are there.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Does no bounds check of its own: both callers compare the field's end with the part's size
// first. A double holds each of the integer types exactly, so nothing is lost on the way.
inline double ReadStored(const unsigned char* p, QuoteFieldType eType) {
    switch (eType) {
        case QuoteFieldType::Int8:
            return Stored<std::int8_t>(p);
        case QuoteFieldType::UInt8:
            return Stored<std::uint8_t>(p);
        case QuoteFieldType::Int16:
            return Stored<std::int16_t>(p);
        case QuoteFieldType::UInt16:
            return Stored<std::uint16_t>(p);
        case QuoteFieldType::Int32:
            return Stored<std::int32_t>(p);
        case QuoteFieldType::UInt32:
            return Stored<std::uint32_t>(p);
        case QuoteFieldType::Double:
            return Stored<double>(p);
        case QuoteFieldType::CharCode: {
            const std::int8_t v = Stored<std::int8_t>(p);
            // A zero byte reads as the character code of '0' (48), so this type never yields 0.
            // The byte is signed: 0x41 gives 65, 0xFF gives -1.
            return v == 0 ? 48 : v;
        }
    }
    // A type outside the enumeration counts as a missing field.
    return FIELD_NONE;
}

// Where ReadQuoteLayout looks for a field of a layout: in each layer that
// names it, the innermost first, the first of its entries for the field. The
// first place the structure holds whole and whose value is not FIELD_NONE
// gives the value.
constexpr int kMaxLayers = 4;
// Only the first nCount entries are places. The rest are zeroed and would look like a field 0 at
// offset 0, so nCount must be tested before an entry is used.
struct QuoteFieldPlaces {
    int nCount;
    QuoteFieldSpec arrPlaces[kMaxLayers];
};

// Gives the same search order as ReadQuoteLayout, but as a list that can be built during
// compilation. Field 52 of kind 3 gives one place, offset 79 from kA3Fields, as neither kHead nor
// kA1 names it.
constexpr QuoteFieldPlaces PlacesOf(const QuoteLayout& rLayout, int nField) {
    // The base's places go in first, so they are tried before this layer's own.
    QuoteFieldPlaces places = rLayout.pBase != nullptr ? PlacesOf(*rLayout.pBase, nField) : QuoteFieldPlaces{0, {}};
    for (int i = 0; i < rLayout.nFields; ++i) {
        if (rLayout.pFields[i].nField != nField) continue;
        // Each layer adds at most one place, so kMaxLayers bounds the list. The deepest chain
        // above has three layers (kHead, kA1, then the kind); a field found in more than four
        // would index past the array and fail to compile.
        places.arrPlaces[places.nCount++] = rLayout.pFields[i];
        break;
    }
    return places;
}

// One constant for each table, kind and field. The null slots for kinds 77 and 78 cannot be used
// here: following a null pointer is not allowed in a constant expression.
template <const QuoteLayout* const* LAYOUTS, int K, int FIELD>
constexpr QuoteFieldPlaces kPlaces = PlacesOf(*LAYOUTS[K - 1], FIELD);

// The places of a field read from the I-th on, each place's offset, width and
// type known when the accessor is made.
template <const QuoteLayout* const* LAYOUTS, int K, int FIELD, int I = 0>
double ReadPlaces(const unsigned char* pData, std::int32_t nSize) {
    // Being a constant, the list can steer the "if constexpr" below, which leaves out the branch
    // not taken; arrPlaces is therefore never indexed at nCount or beyond.
    constexpr const QuoteFieldPlaces& places = kPlaces<LAYOUTS, K, FIELD>;
    if constexpr (I >= places.nCount) {
        return FIELD_NONE;
    } else {
        constexpr QuoteFieldSpec spec = places.arrPlaces[I];
        // The field's last byte must lie inside the part: trading state at 4, one byte wide, needs
        // a size of at least 5.
        if (pData != nullptr && nSize >= spec.nOffset + WidthOf(spec.eType)) {
            const double fValue = ReadStored(pData + spec.nOffset, spec.eType);
            // A stored double that happens to equal FIELD_NONE cannot be told from a missing
            // field, so the search goes on, just as it does in ReadQuoteLayout.
            if (fValue != FIELD_NONE) return fValue;
        }
        // A place that is cut off does not end the search; a later layer may still have the field.
        return ReadPlaces<LAYOUTS, K, FIELD, I + 1>(pData, nSize);
    }
}

// The fields the task reads for every record (trading state, latest trade
// and cumulative volume, exchange-specific state) are found where the
// layouts put them when the accessor is made; any other is looked up.
template <const QuoteLayout* const* LAYOUTS, int K>
double Access(const unsigned char* pData, std::int32_t nSize, int nField) {
    // Each label and the template argument below it must be the same id. An id without a case
    // still works through the default, only by a search at run time.
    switch (nField) {
        case 5:
            return ReadPlaces<LAYOUTS, K, 5>(pData, nSize);
        case 51:
            return ReadPlaces<LAYOUTS, K, 51>(pData, nSize);
        case 52:
            return ReadPlaces<LAYOUTS, K, 52>(pData, nSize);
        case 532:
            return ReadPlaces<LAYOUTS, K, 532>(pData, nSize);
        default:
            return ReadQuoteLayout(*LAYOUTS[K - 1], pData, nSize, nField);
    }
}

// Fixes the table, which leaves a function of the QuoteAccessor type that the arrays at the end
// can point to.
template <int K>
double AccessA(const unsigned char* pData, std::int32_t nSize, int nField) {
    return Access<kLayoutsA, K>(pData, nSize, nField);
}
template <int K>
double AccessB(const unsigned char* pData, std::int32_t nSize, int nField) {
    return Access<kLayoutsB, K>(pData, nSize, nField);
}

}  // namespace

// Makes the width rule of the bounds checks available outside, so that others need not keep a
// second copy of it.
int QuoteFieldWidth(QuoteFieldType eType) { return WidthOf(eType); }

// Null for a kind outside 1 to 27; within the range there is a layout for each kind.
const QuoteLayout* QuoteLayoutA(int nKind) {
    return nKind >= 1 && nKind <= QUOTE_KINDS_A ? kLayoutsA[nKind - 1] : nullptr;
}
// Null outside 1 to 78 and also for 77 and 78, so a kind in range does not by itself promise a
// layout.
const QuoteLayout* QuoteLayoutB(int nKind) {
    return nKind >= 1 && nKind <= QUOTE_KINDS_B ? kLayoutsB[nKind - 1] : nullptr;
}

// Walks the layers from the innermost base outward. Field 47 of kind 13 is in neither kHead nor
// kA1, so kA13Fields gives offset 87; a part of 91 bytes yields the value, one of 90 yields
// FIELD_NONE, though its kind 1 fields still read.
double ReadQuoteLayout(const QuoteLayout& rLayout, const unsigned char* pData, std::int32_t nSize, int nField) {
    if (rLayout.pBase != nullptr) {
        double fBase = ReadQuoteLayout(*rLayout.pBase, pData, nSize, nField);
        // The comparison relies on FIELD_NONE being an ordinary number: a NaN differs even from
        // itself and would end the search at the first base.
        if (fBase != FIELD_NONE) return fBase;
    }
    for (int i = 0; i < rLayout.nFields; ++i) {
        const QuoteFieldSpec& rSpec = rLayout.pFields[i];
        if (rSpec.nField != nField) continue;
        // A field that the record's part does not hold whole is missing.
        if (pData == nullptr || nSize < rSpec.nOffset + WidthOf(rSpec.eType)) return FIELD_NONE;
        // The first row with the id decides for this layer; a second row for the same id in one
        // table would never be reached.
        return ReadStored(pData + rSpec.nOffset, rSpec.eType);
    }
    return FIELD_NONE;
}

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be visible here only. Slot and template argument must stay in step:
// AccessA<k> at index k - 1, or a kind would be read with another's layout.
const QuoteAccessor PartAAccessors[QUOTE_KINDS_A] = {
    &AccessA<1>,  &AccessA<2>,  &AccessA<3>,  &AccessA<4>,  &AccessA<5>,  &AccessA<6>,  &AccessA<7>,
    &AccessA<8>,  &AccessA<9>,  &AccessA<10>, &AccessA<11>, &AccessA<12>, &AccessA<13>, &AccessA<14>,
    &AccessA<15>, &AccessA<16>, &AccessA<17>, &AccessA<18>, &AccessA<19>, &AccessA<20>, &AccessA<21>,
    &AccessA<22>, &AccessA<23>, &AccessA<24>, &AccessA<25>, &AccessA<26>, &AccessA<27>,
};

// The last two slots match the null layouts and cannot be filled before those are: AccessB<77>
// would not compile. Readers must test a slot for null before calling it, as ReadPartOfKind does.
const QuoteAccessor PartBAccessors[QUOTE_KINDS_B] = {
    &AccessB<1>,  &AccessB<2>,  &AccessB<3>,  &AccessB<4>,  &AccessB<5>,  &AccessB<6>,  &AccessB<7>,  &AccessB<8>,
    &AccessB<9>,  &AccessB<10>, &AccessB<11>, &AccessB<12>, &AccessB<13>, &AccessB<14>, &AccessB<15>, &AccessB<16>,
    &AccessB<17>, &AccessB<18>, &AccessB<19>, &AccessB<20>, &AccessB<21>, &AccessB<22>, &AccessB<23>, &AccessB<24>,
    &AccessB<25>, &AccessB<26>, &AccessB<27>, &AccessB<28>, &AccessB<29>, &AccessB<30>, &AccessB<31>, &AccessB<32>,
    &AccessB<33>, &AccessB<34>, &AccessB<35>, &AccessB<36>, &AccessB<37>, &AccessB<38>, &AccessB<39>, &AccessB<40>,
    &AccessB<41>, &AccessB<42>, &AccessB<43>, &AccessB<44>, &AccessB<45>, &AccessB<46>, &AccessB<47>, &AccessB<48>,
    &AccessB<49>, &AccessB<50>, &AccessB<51>, &AccessB<52>, &AccessB<53>, &AccessB<54>, &AccessB<55>, &AccessB<56>,
    &AccessB<57>, &AccessB<58>, &AccessB<59>, &AccessB<60>, &AccessB<61>, &AccessB<62>, &AccessB<63>, &AccessB<64>,
    &AccessB<65>, &AccessB<66>, &AccessB<67>, &AccessB<68>, &AccessB<69>, &AccessB<70>, &AccessB<71>, &AccessB<72>,
    &AccessB<73>, &AccessB<74>, &AccessB<75>, &AccessB<76>, nullptr,      nullptr,
};
