// The layouts behind the quote accessors: for each structure kind, which field
// id lives at which offset with which type. Layered quote kinds name the
// layout they extend; that one is asked first.
#pragma once

#include <cstdint>

enum class QuoteFieldType : std::uint8_t {
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Double,
    CharCode,  // int8 character code; a stored 0 reads as '0' (48)
};

struct QuoteFieldSpec {
    int nField;
    std::int32_t nOffset;
    QuoteFieldType eType;
};

struct QuoteLayout {
    const QuoteLayout* pBase;       // asked first; its FIELD_NONE passes on to pFields
    const QuoteFieldSpec* pFields;  // tested in order, first match wins
    int nFields;
    std::int32_t nSize;  // full size of the structure, base included
};

// Width in bytes of a stored field of that type.
int QuoteFieldWidth(QuoteFieldType eType);

// The layout of part-A kind 1..27 / part-B kind 1..78; nullptr outside the
// range and for the part-B kinds without an accessor (77, 78).
const QuoteLayout* QuoteLayoutA(int nKind);
const QuoteLayout* QuoteLayoutB(int nKind);

// Field nField of a structure laid out as rLayout of which nSize bytes are at
// pData; FIELD_NONE when the layout lacks the field or it does not fit in nSize.
double ReadQuoteLayout(const QuoteLayout& rLayout, const unsigned char* pData, std::int32_t nSize, int nField);
