/*
 * Turns field values into the bytes of a packed quote record. BuildTradeTickRecord takes a tick
 * the whole way: it fills the header fields, has QuotePartAState and TradeTickPartB lay out the
 * two parts through CPartBytes, and hands all three to BuildQuoteRecord, which joins them in one
 * buffer. Numbers are copied in the machine's own byte order, so the little-endian layout relies
 * on a little-endian host.
 */
#include "sim/feed/quote_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t HEADER_BYTES = sizeof(QuoteRecord);
constexpr std::size_t PART_A_KIND1_BYTES = 79;
constexpr std::size_t TRADE_TICK_BYTES = 29;

}  // namespace

CQuoteBytes BuildQuoteRecord(const QuoteHeaderFields& rHeader, const std::vector<unsigned char>& arrPartA,
                             const std::vector<unsigned char>& arrPartB) {
    QuoteRecord header;
    std::memset(&header, 0, sizeof header);
    header.nRecType = rHeader.nRecType;
    header.nExchangeID = rHeader.nExchangeID;
    // A longer symbol is cut to the field; a shorter one is padded by the zeros the memset left.
    std::memcpy(header.szSymbol, rHeader.strSymbol.data(), std::min(rHeader.strSymbol.size(), sizeof header.szSymbol));
    header.nKindA = rHeader.nKindA;
    // What counts is whether a size was given, not its value: a declared 0 is written as 0 and not
    // replaced by the length.
    header.nSizeA = rHeader.nSizeA ? *rHeader.nSizeA : static_cast<std::int32_t>(arrPartA.size());
    header.nTime = rHeader.nTime;
    header.nKindB = rHeader.nKindB;
    header.nSizeB = rHeader.nSizeB ? *rHeader.nSizeB : static_cast<std::int32_t>(arrPartB.size());
    header.nPrice = rHeader.nPrice;

    // A trade tick takes 53 + 79 + 29 = 161 bytes, with part A at 53 and part B at 132.
    std::vector<unsigned char> arrBytes(HEADER_BYTES + arrPartA.size() + arrPartB.size());
    std::memcpy(arrBytes.data(), &header, HEADER_BYTES);
    std::copy(arrPartA.begin(), arrPartA.end(), arrBytes.begin() + HEADER_BYTES);
    std::copy(arrPartB.begin(), arrPartB.end(),
              arrBytes.begin() + static_cast<std::ptrdiff_t>(HEADER_BYTES + arrPartA.size()));
    return CQuoteBytes(std::move(arrBytes));
}

void CPartBytes::Put(std::size_t nOffset, const void* pValue, std::size_t nWidth) {
    // A field that does not fit the structure is a mistake of the caller: the
    // structure grows rather than being written past.
    if (nOffset + nWidth > m_arrBytes.size()) m_arrBytes.resize(nOffset + nWidth, 0);
    // Copied bytewise because fields may sit at unaligned offsets, such as the Int32 at 11.
    std::memcpy(m_arrBytes.data() + nOffset, pValue, nWidth);
}

CPartBytes& CPartBytes::Int8(std::size_t nOffset, std::int8_t nValue) {
    Put(nOffset, &nValue, sizeof nValue);
    return *this;
}
CPartBytes& CPartBytes::Int16(std::size_t nOffset, std::int16_t nValue) {
    Put(nOffset, &nValue, sizeof nValue);
    return *this;
}
CPartBytes& CPartBytes::Int32(std::size_t nOffset, std::int32_t nValue) {
    Put(nOffset, &nValue, sizeof nValue);
    return *this;
}
CPartBytes& CPartBytes::UInt32(std::size_t nOffset, std::uint32_t nValue) {
    Put(nOffset, &nValue, sizeof nValue);
    return *this;
}
CPartBytes& CPartBytes::Double(std::size_t nOffset, double fValue) {
    Put(nOffset, &fValue, sizeof fValue);
    return *this;
}
// Overwrites fields already put, so in a chain it has to come before them.
CPartBytes& CPartBytes::Fill(unsigned char nByte) {
    std::fill(m_arrBytes.begin(), m_arrBytes.end(), nByte);
    return *this;
}

std::vector<unsigned char> QuotePartAState(std::int8_t nState, std::int32_t nExchangeState) {
    // Bytes() refers into the temporary writer; returning by value copies the vector before that
    // writer is destroyed.
    return CPartBytes(PART_A_KIND1_BYTES).Int8(4, nState).Int32(11, nExchangeState).Bytes();
}

std::vector<unsigned char> TradeTickPartB(std::int32_t nTradeTime, std::int32_t nTradePrice, std::int32_t nVolume,
                                          std::int32_t nTotalVolume) {
    // The four fields cover bytes 0 to 15; the other 13 stay zero from the constructor.
    return CPartBytes(TRADE_TICK_BYTES)
        .Int32(0, nTradeTime)
        .Int32(4, nTradePrice)
        .Int32(8, nVolume)
        .Int32(12, nTotalVolume)
        .Bytes();
}

CQuoteBytes BuildTradeTickRecord(const TradeTickFields& rFields) {
    QuoteHeaderFields header;
    header.nRecType = rFields.nRecType;
    header.nExchangeID = rFields.nExchangeID;
    header.strSymbol = rFields.strSymbol;
    header.nKindA = 1;
    header.nKindB = 1;
    header.nTime = rFields.nTime;
    header.nPrice = rFields.nPrice;
    // The trade time of part B in seconds since midnight, from HHMMSS.
    std::int32_t nSeconds = rFields.nTime / 10000 * 3600 + rFields.nTime / 100 % 100 * 60 + rFields.nTime % 100;
    // For nTime 93015 the header keeps 93015, while part B gets 9 * 3600 + 30 * 60 + 15 = 34215.
    return BuildQuoteRecord(header, QuotePartAState(rFields.nState),
                            TradeTickPartB(nSeconds, rFields.nPrice, rFields.nVolume, rFields.nTotalVolume));
}
