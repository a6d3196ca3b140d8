// Packs quote records: the one place that lays out headers and parts, for the
// tests, the simulated host and the replay. A record's buffer is exactly
// 53 + part A + part B bytes long, so a read past it is a read past the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/quote_record.h"

struct QuoteHeaderFields {
    std::uint16_t nRecType = 1;
    std::int16_t nExchangeID = 0;
    std::string strSymbol;  // up to 21 bytes, zero-padded; a 21-byte code has no terminator
    std::int32_t nKindA = 1;
    std::int32_t nKindB = 1;
    std::int32_t nTime = 0;
    std::int32_t nPrice = 0;
    // The sizes the header declares; by default the lengths of the parts given.
    std::optional<std::int32_t> nSizeA;
    std::optional<std::int32_t> nSizeB;
};

// The bytes of one packed record.
class CQuoteBytes {
public:
    CQuoteBytes() = default;
    explicit CQuoteBytes(std::vector<unsigned char> arrBytes) : m_arrBytes(std::move(arrBytes)) {}
    const QuoteRecord* Record() const {
        return m_arrBytes.empty() ? nullptr : reinterpret_cast<const QuoteRecord*>(m_arrBytes.data());
    }
    std::size_t Size() const { return m_arrBytes.size(); }
    const std::vector<unsigned char>& Bytes() const { return m_arrBytes; }

private:
    std::vector<unsigned char> m_arrBytes;
};

// Header, then the part-A bytes, then the part-B bytes, as given. Declared
// sizes other than the lengths given (negative, larger) are written as they
// are; the buffer still holds only the bytes given.
CQuoteBytes BuildQuoteRecord(const QuoteHeaderFields& rHeader, const std::vector<unsigned char>& arrPartA,
                             const std::vector<unsigned char>& arrPartB);

// Little-endian writer of a payload structure of fixed size.
class CPartBytes {
public:
    explicit CPartBytes(std::size_t nSize) : m_arrBytes(nSize, 0) {}
    CPartBytes& Int8(std::size_t nOffset, std::int8_t nValue);
    CPartBytes& Int16(std::size_t nOffset, std::int16_t nValue);
    CPartBytes& Int32(std::size_t nOffset, std::int32_t nValue);
    CPartBytes& UInt32(std::size_t nOffset, std::uint32_t nValue);
    CPartBytes& Double(std::size_t nOffset, double fValue);
    // Every byte of the structure set to one value (fills for sweeps).
    CPartBytes& Fill(unsigned char nByte);
    const std::vector<unsigned char>& Bytes() const { return m_arrBytes; }

private:
    void Put(std::size_t nOffset, const void* pValue, std::size_t nWidth);
    std::vector<unsigned char> m_arrBytes;
};

// Part-A kind 1 (79 bytes) holding the trading state (field 5) and, when
// given, the exchange-specific state (field 532); the other fields are 0.
std::vector<unsigned char> QuotePartAState(std::int8_t nState, std::int32_t nExchangeState = 0);
// Part-B kind 1, the trade tick (29 bytes): trade time (47), price (48),
// volume (51) and cumulative volume (52); the other fields are 0.
std::vector<unsigned char> TradeTickPartB(std::int32_t nTradeTime, std::int32_t nTradePrice, std::int32_t nVolume,
                                          std::int32_t nTotalVolume);

// A whole quote-and-tick record: part A kind 1 with the trading state, part B
// kind 1 with the trade; nPrice also goes into the header.
struct TradeTickFields {
    std::uint16_t nRecType = 1;
    std::int16_t nExchangeID = 0;
    std::string strSymbol;
    std::int32_t nTime = 0;         // HHMMSS
    std::int32_t nPrice = 0;        // symbol price units
    std::int8_t nState = 1;         // field 5
    std::int32_t nVolume = 0;       // field 51
    std::int32_t nTotalVolume = 0;  // field 52
};
CQuoteBytes BuildTradeTickRecord(const TradeTickFields& rFields);
