// Full symbol codes, the directory's answers about a record's symbol, and the
// display decimals from the tick-size tables.
#include "marketdata/symbol_directory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "market_fixture.h"
#include "sim/libs/halvet_sim.h"
#include "sim/libs/tarsel_sim.h"

namespace {

using SymbolDirectory = MarketFixture;

TEST_F(SymbolDirectory, FullSymbolCode) {
    struct Case {
        std::int16_t nExchange;
        const char* pszSymbol;
        const char* pszExpected;
    } arrCases[] = {
        {1, "1234", "1234.AB"},
        {1, "  1234\t ", "1234.AB"},  // white space around the code is dropped
        {2, "FUT", "FUT.CD"},
        {-5, "NEG", "NEG.NG"},  // negative exchange numbers are looked up as they are
        {1, "   ", ""},         // white space only
        {1, "", ""},
        {3, "1234", ""},               // exchange the directory does not know
        {1, "UNKNOWN", "UNKNOWN.AB"},  // the code needs no symbol behind it
    };
    for (const Case& c : arrCases) {
        CQuoteBytes rec = Header(c.nExchange, c.pszSymbol);
        EXPECT_STREQ(GetSymbolCode(rec.Record()).GetString(), c.pszExpected) << "'" << c.pszSymbol << "'";
    }
    EXPECT_TRUE(GetSymbolCode(nullptr).IsEmpty());
}

TEST_F(SymbolDirectory, CodeWithoutTerminatorIsReadAsTwentyOneBytes) {
    CQuoteBytes rec = Header(1, "ABCDEFGHIJKLMNOPQRSTU");
    // The next header field, right behind the code, must not become part of it.
    std::int32_t nKindA = rec.Record()->nKindA;
    ASSERT_NE(nKindA, 0);
    EXPECT_STREQ(GetSymbolCode(rec.Record()).GetString(), "ABCDEFGHIJKLMNOPQRSTU.AB");
}

TEST_F(SymbolDirectory, ExchangeWithEmptyCodeGivesNoFullCode) {
    TarselSimSetExchange(9, "");
    EXPECT_TRUE(GetSymbolCode(Header(9, "1234").Record()).IsEmpty());
}

TEST_F(SymbolDirectory, ExchangeAndTypeOfTheSymbol) {
    EXPECT_EQ(GetSymbolExchangeID(Header(1, "1234").Record()), 1);
    EXPECT_EQ(GetSymbolType(Header(1, "1234").Record()), 1);
    EXPECT_EQ(GetSymbolExchangeID(Header(7, "5555").Record()), 7);
    EXPECT_EQ(GetSymbolType(Header(2, "OPT").Record()), 3);
    EXPECT_EQ(GetSymbolType(Header(1, "INDEX").Record()), 0);
    // Unknown symbol, unknown exchange, empty code, no record.
    EXPECT_EQ(GetSymbolExchangeID(Header(1, "UNKNOWN").Record()), VALUE_NA);
    EXPECT_EQ(GetSymbolType(Header(3, "1234").Record()), VALUE_NA);
    EXPECT_EQ(GetSymbolType(Header(1, " ").Record()), VALUE_NA);
    EXPECT_EQ(GetSymbolExchangeID(nullptr), VALUE_NA);
    EXPECT_EQ(GetSymbolType(nullptr), VALUE_NA);
}

TEST_F(SymbolDirectory, PriceDecimals) {
    struct Case {
        std::int16_t nExchange;
        const char* pszSymbol;
        std::int32_t nPrice;
        int nExpected;
    } arrCases[] = {
        // The example table: ticks 1, 5, 10.
        {1, "1234", 999, 2},
        {1, "1234", 1200, 2},
        {1, "1234", 6000, 1},
        {1, "1234", 5000, 1},
        {1, "1234", 4999, 2},
        // A price equal to a band's high belongs to the next band.
        {1, "EDGE", 999, 2},
        {1, "EDGE", 1000, 1},
        // A fixed tick of 50 at 2 decimals: 1 decimal for every price.
        {1, "FIX", 1, 1},
        {1, "FIX", 123456, 1},
        {1, "FIX", -70, 1},
        // 6 decimals: shown later with at most 4, but counted as 6 here.
        {1, "MICRO", 1234567, 6},
        // No tick-size table: the symbol's own decimals.
        {1, "NOTAB", 5, 3},
        // Symbol type 0: no decimals.
        {1, "INDEX", 6000, 0},
        // A tick of 10 at 0 decimals would be -1: not below 0.
        {2, "FUT", 17000, 0},
        // Unknown symbol, unknown exchange.
        {1, "UNKNOWN", 100, 0},
        {3, "1234", 100, 0},
    };
    for (const Case& c : arrCases) {
        EXPECT_EQ(GetPriceDecimals(Header(c.nExchange, c.pszSymbol).Record(), c.nPrice), c.nExpected)
            << c.pszSymbol << " " << c.nPrice;
    }
    EXPECT_EQ(GetPriceDecimals(nullptr, 100), 0);
}

TEST_F(SymbolDirectory, PriceAndBoundsAreBroughtToTheSameDecimals) {
    // Symbol at 3 decimals over the 2-decimal example table: the bounds grow
    // by 10 (1000 -> 10000), so 9999 (9.999) is still in the first band.
    TarselSimSetSymbol("D3.AB", 1, 1, 3, 1);
    EXPECT_EQ(GetPriceDecimals(Header(1, "D3").Record(), 9999), 2);
    EXPECT_EQ(GetPriceDecimals(Header(1, "D3").Record(), 50000), 1);
    // Symbol at 1 decimal: the price grows by 10 (500 -> 5000), so 500 (50.0)
    // is in the band of tick 10.
    TarselSimSetSymbol("D1.AB", 1, 1, 1, 1);
    EXPECT_EQ(GetPriceDecimals(Header(1, "D1").Record(), 499), 2);
    EXPECT_EQ(GetPriceDecimals(Header(1, "D1").Record(), 500), 1);
    // Extreme decimal differences wrap in 32-bit arithmetic without fault.
    TarselSimSetSymbol("D40.AB", 1, 1, 40, 1);
    TarselSimSetSymbol("DNEG.AB", 1, 1, -40, 1);
    EXPECT_GE(GetPriceDecimals(Header(1, "D40").Record(), INT32_MAX), 0);
    EXPECT_GE(GetPriceDecimals(Header(1, "DNEG").Record(), INT32_MIN), 0);
}

TEST_F(SymbolDirectory, TablesWithoutAMatchingBand) {
    // Sixteen bands, none open-ended, none holding the price: tick 1, so the
    // table's decimals.
    Halvet table;
    std::memset(&table, 0, sizeof table);
    table.DP = 3;
    for (int i = 0; i < 16; ++i) {
        table.Range[i].Low = i * 100;
        table.Range[i].High = i * 100 + 100;
        table.Range[i].Tick = 100;
    }
    HalvetSimSetTable(20, &table);
    TarselSimSetSymbol("MISS.AB", 1, 1, 3, 20);
    EXPECT_EQ(GetPriceDecimals(Header(1, "MISS").Record(), 5000), 3);
    EXPECT_EQ(GetPriceDecimals(Header(1, "MISS").Record(), 150), 1);  // in a band: tick 100 takes 2 off
    // The open-ended band ends the scan whatever its low.
    table.Range[2].High = 0x7FFFFFFF;
    table.Range[2].Low = 900000;
    table.Range[2].Tick = 10;
    HalvetSimSetTable(21, &table);
    TarselSimSetSymbol("OPEN.AB", 1, 1, 3, 21);
    EXPECT_EQ(GetPriceDecimals(Header(1, "OPEN").Record(), 5000), 2);
    // A spread type that names no table: the symbol's decimals.
    TarselSimSetSymbol("LOST.AB", 1, 1, 4, 99);
    EXPECT_EQ(GetPriceDecimals(Header(1, "LOST").Record(), 5000), 4);
    // Negative decimals of a symbol without a table: none.
    TarselSimSetSymbol("DNEG.AB", 1, 1, -2, 0);
    EXPECT_EQ(GetPriceDecimals(Header(1, "DNEG").Record(), 5000), 0);
    // A tick of 0 in a band counts no zeros.
    table.Range[2].Tick = 0;
    HalvetSimSetTable(22, &table);
    TarselSimSetSymbol("ZERO.AB", 1, 1, 3, 22);
    EXPECT_EQ(GetPriceDecimals(Header(1, "ZERO").Record(), 5000), 3);
}

}  // namespace
