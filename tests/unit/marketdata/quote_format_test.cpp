// Field values with their text, and prices with the symbol's decimals.
#include "marketdata/quote_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "market_fixture.h"
#include "marketdata/symbol_directory.h"
#include "sim/libs/tarsel_sim.h"

namespace {

using Bytes = std::vector<unsigned char>;

class QuoteFormat : public MarketFixture {
protected:
    static CQuoteBytes Record(std::int16_t nExchange, const char* pszSymbol, int nKindA, const Bytes& arrA, int nKindB,
                              const Bytes& arrB) {
        QuoteHeaderFields header;
        header.nExchangeID = nExchange;
        header.strSymbol = pszSymbol;
        header.nKindA = nKindA;
        header.nKindB = nKindB;
        return BuildQuoteRecord(header, arrA, arrB);
    }
    // Part-A kind 13 carries fields 52 and 51 of its own (at 79 and 83).
    static Bytes QuoteWithVolumes(std::int32_t nTotal, std::int32_t nLast) {
        return CPartBytes(95).Int8(4, 1).Int32(79, nTotal).Int32(83, nLast).Bytes();
    }
    static std::string Text(const CQuoteBytes& rec, int nField, std::int32_t* pValue = nullptr) {
        CString strText("stale");
        std::int32_t nValue = FormatQuoteField(rec.Record(), nField, strText);
        if (pValue != nullptr) *pValue = nValue;
        return strText.GetString();
    }
};

TEST_F(QuoteFormat, CumulativeVolumePrefersPartB) {
    std::int32_t nValue = 0;
    // In both parts: part B wins.
    EXPECT_EQ(Text(Record(1, "1234", 13, QuoteWithVolumes(900, 9), 1, TradeTickPartB(1, 2, 3, 2300)), 52, &nValue),
              "2300");
    EXPECT_EQ(nValue, 2300);
    // Part B without field 52 (kind 13 has no trade fields): part A.
    Bytes arrIndicative = CPartBytes(14).Int32(0, 1).Bytes();
    EXPECT_EQ(Text(Record(1, "1234", 13, QuoteWithVolumes(900, 9), 13, arrIndicative), 52, &nValue), "900");
    EXPECT_EQ(nValue, 900);
    // No part B: part A.
    EXPECT_EQ(Text(Record(1, "1234", 13, QuoteWithVolumes(-42, 9), 1, {}), 52, &nValue), "-42");
    EXPECT_EQ(nValue, -42);
    // Zero is a value.
    EXPECT_EQ(Text(Record(1, "1234", 1, QuotePartAState(1), 1, TradeTickPartB(1, 2, 3, 0)), 52, &nValue), "0");
    EXPECT_EQ(nValue, 0);
    // Nowhere: not available.
    EXPECT_EQ(Text(Record(1, "1234", 1, QuotePartAState(1), 1, {}), 52, &nValue), "--");
    EXPECT_EQ(nValue, VALUE_NA);
}

TEST_F(QuoteFormat, TradeVolumeOfFuturesAndOptions) {
    struct Case {
        std::int16_t nExchange;
        const char* pszSymbol;
        bool bPartB;
        std::int32_t nB;
        const char* pszText;
    };
    const Case arrCases[] = {
        {2, "OPT", true, 0, "--"},  // type 3, part B says 0: not available, whatever part A holds
        {2, "FUT", true, 0, "--"},  // type 2 likewise
        {1, "1234", true, 0, "0"},  // type 1: zero is zero
        {2, "OPT", true, 5, "5"},     {2, "OPT", false, 0, "77"},  // no part B: part A
        {1, "UNKNOWN", true, 0, "0"},  // the directory does not know the symbol: no type to test
    };
    for (const Case& c : arrCases) {
        CQuoteBytes rec = Record(c.nExchange, c.pszSymbol, 13, QuoteWithVolumes(1000, 77), 1,
                                 c.bPartB ? TradeTickPartB(1, 2, c.nB, 3) : Bytes());
        std::int32_t nValue = 0;
        EXPECT_EQ(Text(rec, 51, &nValue), c.pszText) << c.pszSymbol << " " << c.nB;
        EXPECT_EQ(nValue == VALUE_NA, std::string(c.pszText) == "--");
    }
}

TEST_F(QuoteFormat, TradingStateWithTheExchangeState) {
    struct Case {
        std::int16_t nExchange;
        const char* pszSymbol;
        std::int8_t nState;
        std::int32_t n532;
        std::int32_t nExpected;
    };
    const Case arrCases[] = {
        {7, "5555", 3, 11, 11},                          // exchange 7: 10 and 11 stand in for the state
        {7, "5555", 3, 10, 10}, {7, "5555", 52, 9, 52},  // any other value leaves field 5
        {7, "5555", 0, 12, 0},  {1, "1234", 3, 11, 3},   // other exchanges never use field 532
        {7, "NOPE", 3, 11, 3},  // exchange 7 in the record but the directory knows no such symbol
        {1, "1234", -5, 0, -5},
    };
    for (const Case& c : arrCases) {
        CQuoteBytes rec = Record(c.nExchange, c.pszSymbol, 1, QuotePartAState(c.nState, c.n532), 1, {});
        std::int32_t nValue = 0;
        EXPECT_EQ(Text(rec, 5, &nValue), std::to_string(c.nExpected))
            << c.pszSymbol << " " << int(c.nState) << " " << c.n532;
        EXPECT_EQ(nValue, c.nExpected);
    }
    // Kind 27 keeps field 532 at its own offset.
    Bytes arr27 = CPartBytes(465).Int8(4, 1).Int32(9, 11).Bytes();
    EXPECT_EQ(Text(Record(7, "5555", 27, arr27, 1, {}), 5), "11");
    // No part A: the state is not available.
    std::int32_t nValue = 0;
    EXPECT_EQ(Text(Record(7, "5555", 1, {}, 1, TradeTickPartB(1, 2, 3, 4)), 5, &nValue), "--");
    EXPECT_EQ(nValue, VALUE_NA);
}

TEST_F(QuoteFormat, NoRecordLeavesTheTextEmpty) {
    CString strText("stale");
    EXPECT_EQ(FormatQuoteField(nullptr, 52, strText), VALUE_NA);
    EXPECT_TRUE(strText.IsEmpty());
}

TEST_F(QuoteFormat, Prices) {
    struct Case {
        const char* pszSymbol;
        std::int32_t nPrice;
        const char* pszText;
    };
    const Case arrCases[] = {
        {"1234", 6000, "60.0"},      // 2 decimals stored, 1 shown
        {"1234", 123456, "1234.6"},  // the tick-10 band: 1 decimal
        {"1234", 999, "9.99"},      {"CENT", 123456, "1234.56"},  {"CENT", -150, "-1.50"},  // the sign stays
        {"1234", 0, "0.00"},        {"MICRO", 1234567, "1.2346"},  // 6 decimals shown with 4, printf rounding
        {"FIX", 125, "1.2"},  // 1.25 exactly, to 1 decimal: the C library rounds half to even
        {"NOTAB", 1125, "1.125"},   {"INDEX", 123456, "1235"},  // type 0: no decimals, 1234.56 rounded
    };
    for (const Case& c : arrCases) {
        EXPECT_STREQ(FormatQuotePrice(Record(1, c.pszSymbol, 1, {}, 1, {}).Record(), c.nPrice).GetString(), c.pszText)
            << c.pszSymbol << " " << c.nPrice;
    }
    // Integer units: no decimals stored (d = 0), or more than 9.
    EXPECT_STREQ(FormatQuotePrice(Record(2, "FUT", 1, {}, 1, {}).Record(), 17000).GetString(), "17000");
    TarselSimSetSymbol("D12.AB", 1, 1, 12, 0);
    EXPECT_STREQ(FormatQuotePrice(Record(1, "D12", 1, {}, 1, {}).Record(), 150).GetString(), "150.0000");
    TarselSimSetSymbol("DNEG.AB", 1, 1, -1, 0);
    EXPECT_STREQ(FormatQuotePrice(Record(1, "DNEG", 1, {}, 1, {}).Record(), 150).GetString(), "150");
    // Unknown symbol, unknown exchange, no record.
    EXPECT_STREQ(FormatQuotePrice(Record(1, "UNKNOWN", 1, {}, 1, {}).Record(), 100).GetString(), "--");
    EXPECT_STREQ(FormatQuotePrice(Record(4, "1234", 1, {}, 1, {}).Record(), 100).GetString(), "--");
    EXPECT_STREQ(FormatQuotePrice(nullptr, 100).GetString(), "--");
}

// The price worked out without its text is what the text reads as, bit for
// bit, for every symbol the number of decimals comes out for (stored
// decimals from none to more than 9, shown with more, as many or fewer), and
// prices over the whole int32 range; it leaves to the text only the prices
// shown with fewer decimals than stored.
TEST_F(QuoteFormat, PriceNumbersAreWhatTheirTextsReadAs) {
    for (int nDP = 1; nDP <= 10; ++nDP) {
        const std::string strCode = "DP" + std::to_string(nDP);
        TarselSimSetSymbol((strCode + ".AB").c_str(), 1, 1, nDP, 0);
    }
    TarselSimSetSymbol("DNEG.AB", 1, 1, -1, 0);
    std::vector<std::int32_t> arrPrices = {0,      1,       -1,     5,          -5,       15,        150,
                                           -150,   999,     1000,   1200,       4999,     5000,      6000,
                                           123456, 1234567, -99999, 2147483647, VALUE_NA, 1000000001};
    unsigned nSeed = 17500;
    for (int i = 0; i < 3000; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        const unsigned nHigh = nSeed;
        nSeed = nSeed * 1103515245u + 12345u;
        // Every magnitude: a random value shifted right by 0 to 31 bits.
        arrPrices.push_back(static_cast<std::int32_t>(((nHigh & 0xFFFF0000u) | (nSeed >> 16)) >> (i % 32)) *
                            (i % 2 == 0 ? 1 : -1));
    }
    struct Count {
        int nDirect = 0;
        int nByText = 0;
    };
    // One symbol object for all the prices of a code, as a trigger keeps it.
    auto check = [&](const char* pszSymbol, std::int16_t nExchange) {
        Count count;
        const CQuoteBytes rec = Record(nExchange, pszSymbol, 1, {}, 1, {});
        const CString strCode = GetSymbolCode(rec.Record());
        std::shared_ptr<tarsel::CSymbol> pSymbol;
        for (std::int32_t nPrice : arrPrices) {
            const double fText = std::strtod(FormatQuotePrice(rec.Record(), nPrice).GetString(), nullptr);
            double fDirect = -12345.0;
            if (!QuoteCodePriceNumber(strCode.GetString(), strCode.GetLength(), nPrice, fDirect, pSymbol)) {
                ++count.nByText;
                continue;
            }
            ++count.nDirect;
            EXPECT_EQ(std::memcmp(&fDirect, &fText, sizeof(double)), 0)
                << pszSymbol << " " << nPrice << ": " << fDirect << " against the text's " << fText;
        }
        return count;
    };
    const size_t nAll = arrPrices.size();
    // Shown with as many decimals as stored or more: every price directly.
    for (const char* pszSymbol : {"FUT", "DNEG", "DP1", "DP2", "DP3", "DP4", "DP10", "CENT", "NOTAB"}) {
        const Count count = check(pszSymbol, std::strcmp(pszSymbol, "FUT") == 0 ? 2 : 1);
        EXPECT_EQ(count.nDirect, static_cast<int>(nAll)) << pszSymbol;
    }
    // Shown with fewer (at most 4, a tick of 50, an index, the tick-10
    // band): by the text, where it says more than the price.
    for (const char* pszSymbol : {"DP5", "DP9", "MICRO", "FIX", "INDEX", "1234"}) {
        const Count count = check(pszSymbol, 1);
        EXPECT_GT(count.nByText, 0) << pszSymbol;
    }
    // "--", as the C library reads it: by the text.
    EXPECT_EQ(check("UNKNOWN", 1).nByText, static_cast<int>(nAll));
    double f = -1.0;
    std::shared_ptr<tarsel::CSymbol> pNone;
    EXPECT_FALSE(QuoteCodePriceNumber("", 0, 100, f, pNone));
}

}  // namespace
