// The stand-in platform libraries and the default market data set, as the
// plug-in and the simulated host see them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/brennic.h"
#include "host/halvet.h"
#include "host/tarsel.h"
#include "sim/libs/brennic_sim.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/vexproxy_sim.h"

namespace {

// Spells out a string's bytes as lowercase hex, two digits per byte, so names can be compared
// without depending on the encoding of this source file or of the console.
std::string Hex(const CString& str) {
    static const char kDigits[] = "0123456789abcdef";
    std::string strOut;
    for (int i = 0; i < str.GetLength(); ++i) {
        // The cast matters where char is signed: the byte 0xA5 would be -91, and shifting it right
        // by 4 would index before the start of kDigits.
        unsigned char c = static_cast<unsigned char>(str[i]);
        strOut += kDigits[c >> 4];
        strOut += kDigits[c & 15];
    }
    return strOut;
}

struct SymbolView {
    bool bFound = false;
    tarsel::CSymbol symbol;
};

// FindSymbol reports success as 0. The symbol is copied out of the shared pointer, so a view stays
// readable after the directory is reset; when the lookup fails, the view holds a
// default-constructed symbol that says nothing about the code.
SymbolView Find(const char* pszFullCode) {
    SymbolView view;
    std::shared_ptr<tarsel::CSymbol> p = std::make_shared<tarsel::CSymbol>();
    view.bFound = tarsel::CDirectory::instance().FindSymbol(p, pszFullCode) == 0;
    if (view.bFound) view.symbol = *p;
    return view;
}

// Turns the lookup's status into text the tests can compare. The starting value "untouched" would
// show up in a failure message if the lookup reported success without writing the code.
std::string ExchangeCode(int nID) {
    std::string str = "untouched";
    return tarsel::CDirectory::instance().FindExchangeCode(nID, str) == 0 ? str : "(none)";
}

// Makes one key and asks it for its four session words in slot order. The counting test below
// relies on exactly this pattern of one key and four calls, so another call here would break it.
std::vector<long> Sessions(const char* pszSymbolID) {
    CStaticKey key(pszSymbolID);
    return {key.GetDefaultTradeTime(0), key.GetDefaultTradeTime(1), key.GetDefaultTradeTime(2),
            key.GetDefaultTradeTime(3)};
}

// The loaded data is reached through process-wide functions and a directory singleton, so each
// test loads the default set and clears it again. A failed load in SetUp is fatal and keeps the
// test body from running.
class DefaultMarket : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadDefaultMarketData()); }
    void TearDown() override { ResetMarketData(); }
};

TEST_F(DefaultMarket, Exchanges) {
    EXPECT_EQ(ExchangeCode(1), "TW");
    EXPECT_EQ(ExchangeCode(2), "TF");
    EXPECT_EQ(ExchangeCode(3), "US");
    EXPECT_EQ(ExchangeCode(7), "TE");
    EXPECT_EQ(ExchangeCode(4), "(none)");
}

TEST_F(DefaultMarket, Symbols) {
    struct Case {
        const char* pszCode;
        int nExchange;
        int nType;
        int nDP;
        int nLot;
        // Each word packs a session as start * 10000 + end, both in HHMM: 845 * 10000 + 1345 =
        // 8451345, and 500 is 00:00 to 05:00. Words are written without a leading zero, which
        // would make the literal octal. -1 marks an unused slot.
        std::vector<long> arrSessions;
    } arrCases[] = {
        {"2330.TW", 1, 1, 2, 1000, {9001330, -1, -1, -1}},
        {"TXF.TF", 2, 2, 0, 1, {8451345, 15002359, 500, -1}},  // the evening session in two words across midnight
        {"TXO.TF", 2, 3, 1, 1, {8451345, 15002359, 500, -1}},
        {"6999.TE", 7, 1, 2, 1000, {9001330, -1, -1, -1}},
        {"IBM.US", 3, 1, 2, 1, {9301600, -1, -1, -1}},
        {"AIG.US", 3, 1, 2, 1, {9301600, -1, -1, -1}},
    };
    for (const Case& c : arrCases) {
        SymbolView view = Find(c.pszCode);
        ASSERT_TRUE(view.bFound) << c.pszCode;
        EXPECT_EQ(view.symbol.GetExchangeID(), c.nExchange) << c.pszCode;
        EXPECT_EQ(view.symbol.GetSymbType(), c.nType) << c.pszCode;
        EXPECT_EQ(view.symbol.GetDP(), c.nDP) << c.pszCode;
        // Spread type 0 has no tick table (see the end of StockTickTable), so a nonzero value
        // shows that the symbol refers to one.
        EXPECT_NE(view.symbol.GetSpreadType(), 0) << c.pszCode;
        EXPECT_EQ(LotUnitOf(c.pszCode), c.nLot) << c.pszCode;
        EXPECT_EQ(Sessions(c.pszCode), c.arrSessions) << c.pszCode;
    }
    EXPECT_FALSE(Find("2330.tw").bFound);  // codes compare with case
    EXPECT_FALSE(Find("").bFound);
    EXPECT_EQ(LotUnitOf("NONE.TW"), 0);
    EXPECT_EQ(LotUnitOf(nullptr), 0);
    EXPECT_EQ(Sessions("NONE.TW"), (std::vector<long>{-1, -1, -1, -1}));
}

// Band limits and ticks are integers scaled by the table's DP: with 2 decimals, the band from 1000
// to 5000 with tick 5 means 10.00 to 50.00 in steps of 0.05. Each band's high is the next one's
// low, and the last high is the largest 32-bit value. In this banded table the table-wide Tick is
// 0, while the futures table has a fixed Tick of 1.
TEST_F(DefaultMarket, StockTickTable) {
    SymbolView view = Find("2330.TW");
    ASSERT_TRUE(view.bFound);
    std::shared_ptr<const Halvet> pTable = Spread::GetInfo(static_cast<short>(view.symbol.GetSpreadType()));
    ASSERT_TRUE(pTable);
    EXPECT_EQ(pTable->DP, 2);
    EXPECT_EQ(pTable->Tick, 0);
    struct Band {
        std::int32_t nLow, nHigh;
        std::int16_t nTick;
    } arrBands[] = {
        {0, 1000, 1},       {1000, 5000, 5},      {5000, 10000, 10},
        {10000, 50000, 50}, {50000, 100000, 100}, {100000, 0x7FFFFFFF, 500},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pTable->Range[i].Low, arrBands[i].nLow) << i;
        EXPECT_EQ(pTable->Range[i].High, arrBands[i].nHigh) << i;
        EXPECT_EQ(pTable->Range[i].Tick, arrBands[i].nTick) << i;
    }
    std::shared_ptr<const Halvet> pFutures = Spread::GetInfo(static_cast<short>(Find("TXF.TF").symbol.GetSpreadType()));
    ASSERT_TRUE(pFutures);
    EXPECT_EQ(pFutures->Tick, 1);
    EXPECT_EQ(pFutures->DP, 0);
    EXPECT_FALSE(Spread::GetInfo(0));
}

// The Chinese name takes two bytes per character in code page 950, so three characters give the
// twelve hex digits expected; ASCII letters keep their one-byte values.
TEST_F(DefaultMarket, NamesInCodePage950) {
    struct Case {
        const char* pszCode;
        const char* pszHex;
    } arrCases[] = {
        {"2330.TW", "a578bf6eb971"},  // 台積電
        {"IBM.US", "49424d"},
    };
    for (const Case& c : arrCases) {
        // An empty string of this module filled by the library's code.
        CString strName;
        CStaticKey key(c.pszCode);
        EXPECT_EQ(key.GetName(strName), 1);
        EXPECT_EQ(Hex(strName), c.pszHex) << c.pszCode;
        // And a string that already holds text, refilled.
        CString strLong("a longer text than any name");
        // The new name is shorter than the old text. Hex goes by GetLength, so a length left over
        // from the old text would show as extra digits.
        key.GetName(strLong);
        EXPECT_EQ(Hex(strLong), c.pszHex) << c.pszCode;
    }
    CString strName("kept");
    CStaticKey unknown("NONE.TW");
    // For an unknown symbol the call returns 0 and leaves the caller's string as it was.
    EXPECT_EQ(unknown.GetName(strName), 0);
    EXPECT_EQ(strName, "kept");
}

// The step depends on the direction at a band limit. 1000.0 is 100000 in the stock table's units:
// going up uses that band's tick of 500 and gives 1005.0, while going down uses the tick of 100
// from the band below and gives 999.0.
TEST_F(DefaultMarket, TickSteps) {
    struct Case {
        const char* pszCode;
        bool bUp;
        double fPrice;
        double fExpected;
    } arrCases[] = {
        {"2330.TW", true, 9.99, 10.00},     {"2330.TW", true, 10.00, 10.05},
        {"2330.TW", false, 10.00, 9.99},  // down from a band's low takes the tick below
        {"2330.TW", false, 10.05, 10.00},   {"2330.TW", true, 10.02, 10.05},  // off the grid: to the next grid price
        {"2330.TW", false, 10.02, 10.00},   {"2330.TW", true, 600.0, 601.0},
        {"2330.TW", false, 1000.0, 999.0},  {"2330.TW", true, 1000.0, 1005.0},
        {"TXF.TF", true, 17000.0, 17001.0}, {"TXF.TF", false, 17000.0, 16999.0},
        {"TXO.TF", true, 9.9, 10.0},        {"TXO.TF", true, 10.0, 10.5},
        {"IBM.US", true, 181.52, 181.53},   {"IBM.US", false, 181.52, 181.51},
        {"NONE.TW", true, 12.34, 12.34},  // unknown: unchanged
    };
    for (const Case& c : arrCases) {
        // Prices such as 10.05 have no exact binary form, so they are compared within a tolerance
        // far smaller than the finest tick here, 0.01.
        EXPECT_NEAR(StepTickFromTables(c.pszCode, c.bUp, c.fPrice), c.fExpected, 1e-9)
            << c.pszCode << (c.bUp ? " up from " : " down from ") << c.fPrice;
    }
}

// The -1 between two sessions checks that words stay in the slots they were given and are not
// closed up.
TEST_F(DefaultMarket, SessionsCanBeSetAndAreCounted) {
    const long arrWords[4] = {8451345, -1, 13001500, -1};
    SetTradeSessions("2330.TW", arrWords);
    // Counting starts after the sessions are set, so the numbers below belong to the single
    // Sessions call: one key and four trade time calls. The extra key further down is made after
    // the counts have been read.
    BrennicSimResetCounts();
    EXPECT_EQ(Sessions("2330.TW"), (std::vector<long>{8451345, -1, 13001500, -1}));
    EXPECT_EQ(BrennicSimKeysMade(), 1);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 4);
    CStaticKey key("2330.TW");
    // Slots run from 0 to 3; an index on either side answers -1, the same as an unused slot.
    EXPECT_EQ(key.GetDefaultTradeTime(4), -1);
    EXPECT_EQ(key.GetDefaultTradeTime(-1), -1);
}

TEST(MarketDataSet, DefaultFileOnDiskMatchesTheBuiltInSet) {
    // Binary mode keeps line endings as they are on disk, so the comparison with the built-in text
    // is byte for byte.
    std::ifstream in(POV_DEFAULT_MARKET_DATA_FILE, std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), DefaultMarketDataText());
    std::string strError;
    ASSERT_TRUE(LoadMarketDataFile(POV_DEFAULT_MARKET_DATA_FILE, &strError)) << strError;
    EXPECT_TRUE(Find("2330.TW").bFound);
    EXPECT_EQ(LotUnitOf("2330.TW"), 1000);
    ResetMarketData();
    EXPECT_FALSE(Find("2330.TW").bFound);
    EXPECT_EQ(ExchangeCode(1), "(none)");
    EXPECT_EQ(LotUnitOf("2330.TW"), 0);
    EXPECT_FALSE(LoadMarketDataFile("/no/such/market.txt", &strError));
    EXPECT_NE(strError.find("cannot open"), std::string::npos) << strError;
}

// Every text here must fail to load with a message containing the given fragment, and must leave
// the earlier data in place even when its first line is valid. The long bands list has lows 0 to
// 16, which makes 17 bands, one over the limit.
TEST(MarketDataSet, BadTextIsRefusedAndKeepsTheLoadedData) {
    ASSERT_TRUE(LoadDefaultMarketData());
    struct Case {
        const char* pszText;
        const char* pszError;
    } arrCases[] = {
        {"bogus 1 2\n", "line 1: unknown statement"},
        {"exchange 1 AB\nsymbol X.AB exchange=2 type=1 dp=2 ticks=0 lot=1 name=X sessions=none\n",
         "line 2: exchange 2 is not declared"},
        {"exchange 1 AB\nsymbol X.CD exchange=1 type=1 dp=2 ticks=0 lot=1 name=X sessions=none\n", "is not code.AB"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=9 lot=1 name=X sessions=none\n",
         "tick table 9 is not declared"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=0 lot=1 name=\xF0\x9F\x98\x80 sessions=none\n",
         "no CP950 form"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=0 lot=1 name=X sessions=0900-2500\n", "time"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=0 lot=1 name=X sessions=1500-0500\n",
         "split it at midnight"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=0 lot=0 name=X sessions=none\n", "lot"},
        {"exchange 1 AB\nsymbol X.AB exchange=1 type=1 dp=2 ticks=0 name=X sessions=none\n", "key \"lot\" is missing"},
        {"ticks 1 dp=2 bands=0:1,0:5\n", "band lows must rise"},
        {"ticks 1 dp=2 tick=1 bands=0:1\n", "either tick= or bands="},
        {"ticks 1 dp=2 bands=0:1,1:1,2:1,3:1,4:1,5:1,6:1,7:1,8:1,9:1,10:1,11:1,12:1,13:1,14:1,15:1,16:1\n",
         "more than 16 bands"},
        {"exchange 99999 AB\n", "out of range"},
    };
    for (const Case& c : arrCases) {
        std::string strError;
        EXPECT_FALSE(LoadMarketDataText(c.pszText, &strError)) << c.pszText;
        EXPECT_NE(strError.find(c.pszError), std::string::npos) << "got: " << strError;
        // Checked after each case, so a load that wiped the data before failing is pinned to the
        // text that caused it.
        EXPECT_TRUE(Find("2330.TW").bFound) << "after: " << c.pszText;
    }
    ResetMarketData();
}

// The merged line declares neither its exchange nor its tick table, so it is valid only on top of
// the default set. That is also why loading the same line on its own fails.
TEST(MarketDataSet, MergeAddsToTheLoadedData) {
    ASSERT_TRUE(LoadDefaultMarketData());
    std::string strError;
    // A new symbol on an exchange and a table of the default set.
    ASSERT_TRUE(MergeMarketDataText(
        "symbol 2317.TW exchange=1 type=1 dp=2 ticks=1 lot=1000 name=鴻海 sessions=0900-1330\n", &strError))
        << strError;
    EXPECT_TRUE(Find("2317.TW").bFound);
    EXPECT_TRUE(Find("2330.TW").bFound);
    EXPECT_EQ(LotUnitOf("2317.TW"), 1000);
    // Loading replaces: the same text alone does not know exchange 1.
    EXPECT_FALSE(
        LoadMarketDataText("symbol 2317.TW exchange=1 type=1 dp=2 ticks=1 lot=1000 name=X sessions=none\n", &strError));
    ResetMarketData();
}

// Open handles and recorded calls outlive a single test, so both are cleared before and after each
// one; the exact counts below depend on starting from zero.
class ProxyRecorder : public ::testing::Test {
protected:
    void SetUp() override { VexSimReset(); }
    void TearDown() override { VexSimReset(); }
};

TEST_F(ProxyRecorder, SubscribeUnsubscribeRelease) {
    void* h = VexGetSymbol("2330.TW");
    ASSERT_NE(h, nullptr);
    VexSymbolAddQuote(h, 2);
    VexSymbolAddTick(h, 1, 0, 2);
    EXPECT_TRUE(VexSimHasQuote(h));
    EXPECT_TRUE(VexSimHasTick(h));
    EXPECT_EQ(VexSimOpenHandles(), 1);
    VexSymbolRemoveQuote(h, 2);
    VexSymbolRemoveTick(h, 1, 2);
    EXPECT_FALSE(VexSimHasQuote(h));
    EXPECT_FALSE(VexSimHasTick(h));
    EXPECT_EQ(VexReleaseSymbol(h), 1);
    EXPECT_EQ(VexSimOpenHandles(), 0);

    // A local copy of the record, which the later clearing does not affect. The arguments are
    // listed without the handle, which is kept separately along with the symbol's name, even for
    // calls that were given just the handle.
    std::vector<VexSimCall> arrCalls = VexSimCalls();
    struct Expected {
        const char* pszName;
        std::vector<int> arrArgs;
    } arrExpected[] = {
        {"VexGetSymbol", {}},          {"VexSymbolAddQuote", {2}},      {"VexSymbolAddTick", {1, 0, 2}},
        {"VexSymbolRemoveQuote", {2}}, {"VexSymbolRemoveTick", {1, 2}}, {"VexReleaseSymbol", {}},
    };
    // Fatal on purpose: the loop indexes arrExpected by the number of recorded calls, and a longer
    // record would read past its end.
    ASSERT_EQ(arrCalls.size(), 6u);
    for (size_t i = 0; i < arrCalls.size(); ++i) {
        EXPECT_EQ(arrCalls[i].strName, arrExpected[i].pszName) << i;
        EXPECT_EQ(arrCalls[i].arrArgs, arrExpected[i].arrArgs) << i;
        EXPECT_EQ(arrCalls[i].hSymbol, h) << i;
        EXPECT_EQ(arrCalls[i].strSymbol, "2330.TW") << i;
    }
    VexSimClearCalls();
    EXPECT_TRUE(VexSimCalls().empty());
    // A released handle is unknown to the proxy.
    EXPECT_EQ(VexReleaseSymbol(h), 0);
    EXPECT_EQ(VexSymbolAddQuote(h, 2), 0);
}

// Two requests for the same code give two separate handles, each counted as open.
TEST_F(ProxyRecorder, HandlesAreDistinctAndFailuresCanBeArranged) {
    void* h1 = VexGetSymbol("2330.TW");
    void* h2 = VexGetSymbol("2330.TW");
    EXPECT_NE(h1, nullptr);
    EXPECT_NE(h1, h2);
    EXPECT_EQ(VexSimOpenHandles(), 2);
    VexSimSetGetSymbolFails("TXF.TF", true);
    EXPECT_EQ(VexGetSymbol("TXF.TF"), nullptr);
    EXPECT_EQ(VexGetSymbol(""), nullptr);
    EXPECT_EQ(VexGetSymbol(nullptr), nullptr);
    VexSimSetGetSymbolFails("TXF.TF", false);
    EXPECT_NE(VexGetSymbol("TXF.TF"), nullptr);
    std::vector<VexSimCall> arrCalls = VexSimCalls();
    // Failed requests are recorded too: two for 2330.TW, the arranged failure at index 2 with
    // result 0, the empty and the null code, and the final success make six.
    ASSERT_EQ(arrCalls.size(), 6u);
    EXPECT_EQ(arrCalls[2].strSymbol, "TXF.TF");
    EXPECT_EQ(arrCalls[2].nResult, 0);
    VexSimSetRecording(false);
    VexGetSymbol("2330.TW");
    EXPECT_EQ(VexSimCalls().size(), 6u);
    // Turning recording off stops the log but not the work: two handles for 2330.TW, one for
    // TXF.TF and the unrecorded one make four.
    EXPECT_EQ(VexSimOpenHandles(), 4);
}

}  // namespace
