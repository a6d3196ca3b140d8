// The stand-in platform libraries and the default market data set, as the
// plug-in and the simulated host see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/brennic.h"
#include "host/halvet.h"
#include "host/tarsel.h"
#include "sim/libs/brennic_sim.h"
#include "sim/libs/halvet_sim.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/tarsel_sim.h"
#include "sim/libs/vexproxy_sim.h"

namespace {

// Checks the simulated libraries from both sides: the classes that the plug-in calls, and the C
// calls that load data and read it back. Small helpers turn class lookups into plain values, so
// that a test can compare them with literals or with the C readers' answers. The libraries keep
// one state for the whole process, so tests that load data reset it, through a fixture or by hand,
// and none relies on what another left. The later tests cover the market data text and its error
// messages, then the proxy's handles and its record of calls.
std::string Hex(const CString& str) {
    static const char kDigits[] = "0123456789abcdef";
    std::string strOut;
    for (int i = 0; i < str.GetLength(); ++i) {
        // The byte is made unsigned first: where char is signed, 0xa5 would be negative and the
        // shift would index before the digit table. As unsigned it gives 'a', then '5'.
        unsigned char c = static_cast<unsigned char>(str[i]);
        strOut += kDigits[c >> 4];
        strOut += kDigits[c & 15];
    }
    return strOut;
}

// Holds a copy of the symbol, so a test can read it after the shared pointer used for the lookup
// is gone. When bFound is false the symbol is only default-constructed.
struct SymbolView {
    bool bFound = false;
    tarsel::CSymbol symbol;
};

SymbolView Find(const char* pszFullCode) {
    SymbolView view;
    std::shared_ptr<tarsel::CSymbol> p = std::make_shared<tarsel::CSymbol>();
    // FindSymbol answers 0 for success, so the comparison turns it into a plain found flag.
    view.bFound = tarsel::CDirectory::instance().FindSymbol(p, pszFullCode) == 0;
    if (view.bFound) view.symbol = *p;
    return view;
}

std::string ExchangeCode(int nID) {
    // The marker text would show up in a failure if the call reported success without writing a
    // code. A miss becomes "(none)" instead, which keeps the two cases apart.
    std::string str = "untouched";
    return tarsel::CDirectory::instance().FindExchangeCode(nID, str) == 0 ? str : "(none)";
}

// Builds one key and asks it for all four session words. SessionsCanBeSetAndAreCounted depends on
// exactly this: one key made and four trade time calls for each use.
std::vector<long> Sessions(const char* pszSymbolID) {
    CStaticKey key(pszSymbolID);
    return {key.GetDefaultTradeTime(0), key.GetDefaultTradeTime(1), key.GetDefaultTradeTime(2),
            key.GetDefaultTradeTime(3)};
}

class DefaultMarket : public ::testing::Test {
protected:
    // The fatal assertion in SetUp keeps the test body from running on a market that did not load.
    void SetUp() override { ASSERT_TRUE(LoadDefaultMarketData()); }
    void TearDown() override { ResetMarketData(); }
};

TEST_F(DefaultMarket, Exchanges) {
    EXPECT_EQ(ExchangeCode(1), "TW");
    EXPECT_EQ(ExchangeCode(2), "TF");
    EXPECT_EQ(ExchangeCode(3), "US");
    EXPECT_EQ(ExchangeCode(7), "TE");
    // An id the default set does not declare must be a miss.
    EXPECT_EQ(ExchangeCode(4), "(none)");
}

TEST_F(DefaultMarket, Symbols) {
    struct Case {
        const char* pszCode;
        int nExchange;
        int nType;
        int nDP;
        int nLot;
        // A word is start * 10000 + end, both as HHMM: 9001330 is 0900 to 1330, and 500 is 0000 to
        // 0500. An unused place holds -1.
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
        // Fatal, because the checks below would otherwise compare a default-constructed symbol.
        ASSERT_TRUE(view.bFound) << c.pszCode;
        EXPECT_EQ(view.symbol.GetExchangeID(), c.nExchange) << c.pszCode;
        EXPECT_EQ(view.symbol.GetSymbType(), c.nType) << c.pszCode;
        EXPECT_EQ(view.symbol.GetDP(), c.nDP) << c.pszCode;
        // Only the presence of a tick table is checked here; 0 would mean none. What the tables
        // hold is tested through Spread::GetInfo and the tick steps.
        EXPECT_NE(view.symbol.GetSpreadType(), 0) << c.pszCode;
        EXPECT_EQ(LotUnitOf(c.pszCode), c.nLot) << c.pszCode;
        EXPECT_EQ(Sessions(c.pszCode), c.arrSessions) << c.pszCode;
    }
    EXPECT_FALSE(Find("2330.tw").bFound);  // codes compare with case
    EXPECT_FALSE(Find("").bFound);
    EXPECT_EQ(LotUnitOf("NONE.TW"), 0);
    // A null code is a miss like an unknown one, so callers get 0 rather than a fault.
    EXPECT_EQ(LotUnitOf(nullptr), 0);
    EXPECT_EQ(Sessions("NONE.TW"), (std::vector<long>{-1, -1, -1, -1}));
}

TEST_F(DefaultMarket, StockTickTable) {
    SymbolView view = Find("2330.TW");
    ASSERT_TRUE(view.bFound);
    // The symbol carries only a table number; the bands come from a second lookup with that
    // number, narrowed to the short that GetInfo takes.
    std::shared_ptr<const Halvet> pTable = Spread::GetInfo(static_cast<short>(view.symbol.GetSpreadType()));
    ASSERT_TRUE(pTable);
    EXPECT_EQ(pTable->DP, 2);
    // A table with bands has 0 as its own Tick, and the tick comes from the band. A fixed-tick
    // table, like the futures one below, carries the value in Tick.
    EXPECT_EQ(pTable->Tick, 0);
    struct Band {
        // Bounds and ticks are integers scaled by the table's DP. At 2 decimals the band 1000 to
        // 5000 with tick 5 is 10.00 to 50.00 in steps of 0.05. Each high equals the next low, and
        // the last high, 0x7FFFFFFF, leaves the table open-ended.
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
    // Number 0 stands for no table, so the lookup gives an empty pointer.
    EXPECT_FALSE(Spread::GetInfo(0));
}

TEST_F(DefaultMarket, NamesInCodePage950) {
    struct Case {
        const char* pszCode;
        // The name as raw code page bytes in hex, so that the encoding itself is compared. The
        // three Chinese characters take two bytes each: a578, bf6e, b971.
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
        // The old text is longer than any of the names, so a refill that kept the old length or
        // tail would show in the hex.
        key.GetName(strLong);
        EXPECT_EQ(Hex(strLong), c.pszHex) << c.pszCode;
    }
    CString strName("kept");
    CStaticKey unknown("NONE.TW");
    // An unknown id answers 0 and must leave the caller's string as it was.
    EXPECT_EQ(unknown.GetName(strName), 0);
    EXPECT_EQ(strName, "kept");
}

// A step up uses the tick of the band the price is in, and a step down from a band's low uses the
// band below. For 2330.TW, 10.00 is 1000 at 2 decimals: up takes tick 5 and gives 10.05, down
// takes tick 1 and gives 9.99. Likewise 1000.0 goes up by 5.00 but down by 1.00.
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
        // Prices are doubles and values such as 10.05 have no exact binary form, so the comparison
        // allows a tiny difference.
        EXPECT_NEAR(StepTickFromTables(c.pszCode, c.bUp, c.fPrice), c.fExpected, 1e-9)
            << c.pszCode << (c.bUp ? " up from " : " down from ") << c.fPrice;
    }
}

TEST_F(DefaultMarket, SessionsCanBeSetAndAreCounted) {
    // The -1 between two sessions is deliberate: words come back at the position they were set,
    // not packed together.
    const long arrWords[4] = {8451345, -1, 13001500, -1};
    SetTradeSessions("2330.TW", arrWords);
    // Counting starts after the sessions are set, so the totals below come from the one Sessions
    // call alone.
    BrennicSimResetCounts();
    EXPECT_EQ(Sessions("2330.TW"), (std::vector<long>{8451345, -1, 13001500, -1}));
    EXPECT_EQ(BrennicSimKeysMade(), 1);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 4);
    // The simulator's own reads are not the plug-in's asks.
    long arrRead[4] = {};
    std::string strName;
    // These C reads answer from the same data but must leave both counters as they were, or a test
    // counting the plug-in's requests would also count the simulator's.
    EXPECT_EQ(BrennicSimGetSessions("2330.TW", arrRead), 1);
    EXPECT_TRUE(BrennicSimName("2330.TW", strName));
    EXPECT_EQ(BrennicSimKeysMade(), 1);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 4);
    CStaticKey key("2330.TW");
    // Valid positions are 0 to 3; one past either end answers -1, the same as an empty place.
    EXPECT_EQ(key.GetDefaultTradeTime(4), -1);
    EXPECT_EQ(key.GetDefaultTradeTime(-1), -1);
}

// The simulator reads the libraries through their C calls; what those answer
// is what the libraries' own classes answer the plug-in.
TEST_F(DefaultMarket, CReadsAgreeWithTheClasses) {
    for (const char* pszCode :
         {"2330.TW", "TXF.TF", "TXO.TF", "6999.TE", "IBM.US", "AIG.US", "2330.tw", "NONE.TW", ""}) {
        SCOPED_TRACE(pszCode);
        const SymbolView view = Find(pszCode);
        // The -7 fill tells a field that was written from one that was left alone, since a miss
        // must not touch the caller's record.
        TarselSimSymbol symbol{-7, -7, -7, -7};
        ASSERT_EQ(TarselSimFindSymbol(pszCode, &symbol), view.bFound ? 1 : 0);
        EXPECT_EQ(symbol.nExchangeID, view.bFound ? view.symbol.GetExchangeID() : -7);  // untouched when not found
        EXPECT_EQ(symbol.nSymbType, view.bFound ? view.symbol.GetSymbType() : -7);
        EXPECT_EQ(symbol.nDP, view.bFound ? view.symbol.GetDP() : -7);
        EXPECT_EQ(symbol.nSpreadType, view.bFound ? view.symbol.GetSpreadType() : -7);

        // For a code that is not found this number comes from a default-constructed symbol. That
        // does no harm, as both readers are asked about the same number and only have to agree.
        const short nSpread = static_cast<short>(view.symbol.GetSpreadType());
        const std::shared_ptr<const Halvet> pTable = Spread::GetInfo(nSpread);
        Halvet table;
        // Filling every byte lets one memcmp over the whole record prove either a full copy or, on
        // a miss, that nothing was written.
        std::memset(&table, 0xA5, sizeof table);
        Halvet untouched = table;
        ASSERT_EQ(HalvetSimGetTable(nSpread, &table), pTable ? 1 : 0);
        EXPECT_EQ(std::memcmp(&table, pTable ? pTable.get() : &untouched, sizeof table), 0);
        // With no record to fill the call still answers whether the table exists.
        EXPECT_EQ(HalvetSimGetTable(nSpread, nullptr), pTable ? 1 : 0);

        const CStaticKey key(pszCode);
        CString strKeyName;
        const int nKnown = key.GetName(strKeyName);
        std::string strName = "untouched";
        // The C++ wrapper answers a bool where the key answers 1 or 0. On a miss the string keeps
        // its marker.
        EXPECT_EQ(BrennicSimName(pszCode, strName), nKnown == 1);
        EXPECT_EQ(strName, nKnown == 1 ? std::string(strKeyName.GetString()) : "untouched");
        long arrWords[4] = {0, 0, 0, 0};
        EXPECT_EQ(BrennicSimGetSessions(pszCode, arrWords), nKnown);
        // Unlike names, session words are written even for an unknown id. The array starts at 0,
        // while the key answers -1 there, so the four values match only if the miss filled them
        // with -1.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(arrWords[i], key.GetDefaultTradeTime(i)) << i;
    }
    for (int nID : {1, 2, 3, 7, 0, 4, -1}) {
        std::string strCode = "untouched";
        const std::string strExpected = ExchangeCode(nID);
        // ExchangeCode's "(none)" serves here as the not-found flag, so ids that are missing, zero
        // or negative go through the same check as known ones.
        EXPECT_EQ(TarselSimExchangeCode(nID, strCode), strExpected != "(none)") << nID;
        EXPECT_EQ(strCode, strExpected != "(none)" ? strExpected : "untouched") << nID;
    }
    TarselSimSymbol symbol{};
    EXPECT_EQ(TarselSimFindSymbol(nullptr, &symbol), 0);
    // A null record turns the lookup into a question of existence: a known code still answers 1.
    EXPECT_EQ(TarselSimFindSymbol("2330.TW", nullptr), 1);
    EXPECT_EQ(BrennicSimGetSessions("2330.TW", nullptr), 1);
}

// A text copied into the caller's buffer at every size down to none: cut to
// fit, always ended, no byte written past the size; its whole length
// answered, -1 (and an empty buffer) for a text that is not there.
TEST(SimLibTexts, CopiedIntoEveryBufferSize) {
    // No fixture stands behind this test, so it clears the shared libraries itself before and
    // after.
    ResetMarketData();
    const std::string strLongName = std::string(150, 'n') + "END";  // beyond the reader's first buffer
    TarselSimSetExchange(41, "TWSE");
    BrennicSimSetName("LONG.TW", strLongName.c_str());
    BrennicSimSetSessions("TIMES.TW", nullptr);  // known, with no name
    struct Case {
        const char* pszWhat;
        // Gives the two readers one shape, buffer and size in and length or -1 out, so that the
        // same loop can test both.
        std::function<int(char*, int)> fRead;
        const char* pszText;  // null: not there
    } arrCases[] = {
        {"exchange", [](char* p, int n) { return TarselSimFindExchangeCode(41, p, n); }, "TWSE"},
        {"long name", [](char* p, int n) { return BrennicSimGetName("LONG.TW", p, n); }, strLongName.c_str()},
        {"empty name", [](char* p, int n) { return BrennicSimGetName("TIMES.TW", p, n); }, ""},
        {"no exchange", [](char* p, int n) { return TarselSimFindExchangeCode(42, p, n); }, nullptr},
        {"no name", [](char* p, int n) { return BrennicSimGetName("NONE.TW", p, n); }, nullptr},
        {"null symbol id", [](char* p, int n) { return BrennicSimGetName(nullptr, p, n); }, nullptr},
    };
    for (const Case& c : arrCases) {
        const std::string strText = c.pszText != nullptr ? c.pszText : "";
        const int nLength = static_cast<int>(strText.size());
        // Runs from more room than needed down to none. For "TWSE", size 5 just holds the text and
        // its zero, while size 3 keeps "TW".
        for (int nSize = nLength + 2; nSize >= 0; --nSize) {
            SCOPED_TRACE(std::string(c.pszWhat) + ", size " + std::to_string(nSize));
            std::string strBuffer(static_cast<size_t>(nSize) + 1, '#');  // the last byte guards
            // The answer does not depend on the size: a cut text still reports its full length, so
            // a caller can see that it was cut and how much room it needs.
            EXPECT_EQ(c.fRead(&strBuffer[0], nSize), c.pszText != nullptr ? nLength : -1);
            EXPECT_EQ(strBuffer[static_cast<size_t>(nSize)], '#');
            // With size 0 not even the ending zero may be written, and the guard byte has just
            // checked that. Going on would make the size minus 1 below wrap round to a huge value.
            if (nSize == 0) continue;
            const size_t nKept = std::min(strText.size(), static_cast<size_t>(nSize) - 1);
            EXPECT_EQ(std::string(strBuffer.c_str()), strText.substr(0, nKept));
        }
        // A null buffer is accepted even with a size above zero, and the length is still answered.
        EXPECT_EQ(c.fRead(nullptr, 16), c.pszText != nullptr ? nLength : -1);
    }
    std::string strName;
    // The string wrapper must return all 153 characters although its first buffer is too small for
    // them.
    EXPECT_TRUE(BrennicSimName("LONG.TW", strName));
    EXPECT_EQ(strName, strLongName);
    // A known id with no name is a success with an empty text, not a miss.
    EXPECT_TRUE(BrennicSimName("TIMES.TW", strName));
    EXPECT_EQ(strName, "");
    ResetMarketData();
}

// Each loading call read back through its C reader: the last value set, a
// copy of the caller's data rather than the data itself, a removal or a
// clear forgotten, and a miss that leaves the caller's record as it was.
TEST(SimLibCalls, EachEntryReadsBackAsLastSet) {
    ResetMarketData();
    // The directory: a symbol replaced keeps the last fields only.
    TarselSimSetSymbol("RT.AB", 5, 1, 2, 3);
    TarselSimSetSymbol("RT.AB", 6, 3, 4, 0);
    TarselSimSetSymbol("GONE.AB", 5, 1, 2, 3);
    TarselSimRemoveSymbol("GONE.AB");
    TarselSimRemoveSymbol("NEVER.AB");  // removing a missing one changes nothing
    TarselSimSymbol symbol{};
    ASSERT_EQ(TarselSimFindSymbol("RT.AB", &symbol), 1);
    // All four fields come from the second call, including the 0 that replaced the table number 3;
    // nothing is merged with the earlier entry.
    EXPECT_EQ(std::vector<int>({symbol.nExchangeID, symbol.nSymbType, symbol.nDP, symbol.nSpreadType}),
              (std::vector<int>{6, 3, 4, 0}));
    symbol = TarselSimSymbol{-3, -3, -3, -3};
    EXPECT_EQ(TarselSimFindSymbol("GONE.AB", &symbol), 0);
    // Four untouched fields of -3 add up to -12.
    EXPECT_EQ(symbol.nExchangeID + symbol.nSymbType + symbol.nDP + symbol.nSpreadType, -12);
    // Exchanges: replaced, and an empty code is a code (length 0, not -1).
    TarselSimSetExchange(5, "OLD");
    TarselSimSetExchange(5, "AB");
    TarselSimSetExchange(6, "");
    std::string strCode;
    EXPECT_TRUE(TarselSimExchangeCode(5, strCode));
    EXPECT_EQ(strCode, "AB");
    char szCode[8] = "#######";
    // The length 0 alone would not show that the buffer was ended, so it starts full of '#' and
    // must read as empty afterwards.
    EXPECT_EQ(TarselSimFindExchangeCode(6, szCode, static_cast<int>(sizeof szCode)), 0);
    EXPECT_STREQ(szCode, "");

    // Tick tables: every byte of the record comes back, the library keeps
    // its own copy, and no table given changes nothing.
    Halvet table;
    std::memset(&table, 0, sizeof table);
    // Gives neighbouring bytes different values, so a field that is dropped, shifted or swapped in
    // the copy changes the comparison. The values repeat only after 256 bytes.
    for (size_t i = 0; i < sizeof table; ++i)
        reinterpret_cast<unsigned char*>(&table)[i] = static_cast<unsigned char>(i * 7 + 1);
    const Halvet original = table;
    HalvetSimSetTable(9, &table);
    // The caller's record is changed after it was handed over. Reading back the original bytes
    // shows that the library does not point at this variable.
    table.DP = 0;
    table.Range[15].Tick = 0;
    HalvetSimSetTable(9, nullptr);
    Halvet read;
    std::memset(&read, 0, sizeof read);
    ASSERT_EQ(HalvetSimGetTable(9, &read), 1);
    EXPECT_EQ(std::memcmp(&read, &original, sizeof read), 0);
    // This pointer is held across the replacement below, to show that the library puts a new
    // record in place instead of overwriting one the plug-in may still be reading.
    const std::shared_ptr<const Halvet> pShared = Spread::GetInfo(9);
    ASSERT_TRUE(pShared);
    EXPECT_EQ(std::memcmp(pShared.get(), &original, sizeof original), 0);
    HalvetSimSetTable(9, &table);  // replaced: the plug-in's earlier record stays what it was
    ASSERT_EQ(HalvetSimGetTable(9, &read), 1);
    EXPECT_EQ(std::memcmp(&read, &table, sizeof read), 0);
    EXPECT_EQ(std::memcmp(pShared.get(), &original, sizeof original), 0);
    HalvetSimRemoveTable(9);
    EXPECT_EQ(HalvetSimGetTable(9, &read), 0);
    EXPECT_EQ(std::memcmp(&read, &table, sizeof read), 0);  // untouched by the miss

    // Names and sessions share a symbol id's entry: setting one keeps the other.
    const long arrSet[4] = {9001330, -1, 0, 2359};
    BrennicSimSetName("K.AB", "first");
    BrennicSimSetSessions("K.AB", arrSet);
    // Setting the name again after the sessions would reveal an entry that is rebuilt and loses
    // its session words.
    BrennicSimSetName("K.AB", "second");
    BrennicSimSetSessions("S.AB", nullptr);  // known, with no sessions
    long arrWords[4] = {7, 7, 7, 7};
    ASSERT_EQ(BrennicSimGetSessions("K.AB", arrWords), 1);
    EXPECT_EQ(std::vector<long>(arrWords, arrWords + 4), std::vector<long>(arrSet, arrSet + 4));
    std::string strName;
    EXPECT_TRUE(BrennicSimName("K.AB", strName));
    EXPECT_EQ(strName, "second");
    ASSERT_EQ(BrennicSimGetSessions("S.AB", arrWords), 1);
    EXPECT_EQ(std::vector<long>(arrWords, arrWords + 4), (std::vector<long>{-1, -1, -1, -1}));
    // The array already holds -1 from the read before. Refilling it with 7 makes sure that the -1
    // values seen next were written by the miss.
    std::fill(arrWords, arrWords + 4, 7);
    EXPECT_EQ(BrennicSimGetSessions("NONE.AB", arrWords), 0);
    EXPECT_EQ(std::vector<long>(arrWords, arrWords + 4), (std::vector<long>{-1, -1, -1, -1}));

    // Each library's clear forgets its own entries only.
    HalvetSimSetTable(9, &table);
    // Table 9 was removed earlier and has just been set again, so that its survival of this clear
    // can be seen.
    TarselSimClear();
    EXPECT_EQ(TarselSimFindSymbol("RT.AB", nullptr), 0);
    EXPECT_FALSE(TarselSimExchangeCode(5, strCode));
    EXPECT_EQ(HalvetSimGetTable(9, nullptr), 1);
    EXPECT_TRUE(BrennicSimName("K.AB", strName));
    HalvetSimClear();
    EXPECT_EQ(HalvetSimGetTable(9, nullptr), 0);
    EXPECT_TRUE(BrennicSimName("K.AB", strName));
    BrennicSimClear();
    EXPECT_FALSE(BrennicSimName("K.AB", strName));
    EXPECT_EQ(BrennicSimGetSessions("K.AB", nullptr), 0);
}

// Entries loaded in no particular order, replaced and removed, are found by
// the plug-in's calls and the simulator's alike, and only those that remain.
TEST(SimLibTables, EntriesFoundWhateverTheOrderTheyCameIn) {
    ResetMarketData();
    constexpr int COUNT = 257;
    auto codeOf = [](int n) { return "S" + std::to_string(n) + ".AB"; };
    // Every third number is removed, starting with 0: 86 of the 257 go and 171 stay.
    auto removed = [](int n) { return n % 3 == 0; };
    for (int k = 0; k < COUNT; ++k) {
        // 97 and 257 share no factor, so k = 0, 1, 2, 3 gives 0, 97, 194, 34 and no number comes
        // twice.
        const int n = k * 97 % COUNT;  // every number once, scrambled
        const std::string strCode = codeOf(n);
        // Shifting by 128 gives ids from -128 to 128, so negative ids and 0 must be sorted and
        // found like the others.
        TarselSimSetExchange(n - 128, ("X" + std::to_string(n)).c_str());
        TarselSimSetSymbol(strCode.c_str(), 0, 0, 0, 0);  // replaced below
        Halvet table{};
        table.DP = static_cast<std::int16_t>(n % 10);
        table.Tick = static_cast<std::int16_t>(n + 1);
        // Table numbers start at 1 because 0 means no table.
        HalvetSimSetTable(static_cast<short>(n + 1), &table);
        BrennicSimSetName(strCode.c_str(), ("name " + strCode).c_str());
    }
    // The second pass runs from high to low and replaces the all-zero symbols, so finding the new
    // fields also shows that no old entry was left beside them.
    for (int n = COUNT - 1; n >= 0; --n) TarselSimSetSymbol(codeOf(n).c_str(), n - 128, 1, n % 10, n + 1);
    for (int n = 0; n < COUNT; ++n) {
        if (!removed(n)) continue;
        // Only symbols and tick tables are removed. Exchanges and names stay, and the loop below
        // expects those for every number.
        TarselSimRemoveSymbol(codeOf(n).c_str());
        HalvetSimRemoveTable(static_cast<short>(n + 1));
    }
    for (int n = 0; n < COUNT; ++n) {
        SCOPED_TRACE(n);
        const std::string strCode = codeOf(n);
        const SymbolView view = Find(strCode.c_str());
        TarselSimSymbol symbol{};
        // The class and the C reader must agree with the rule and so with each other, which a
        // count of entries alone would not show.
        ASSERT_EQ(view.bFound, !removed(n));
        ASSERT_EQ(TarselSimFindSymbol(strCode.c_str(), &symbol), removed(n) ? 0 : 1);
        if (!removed(n)) {
            EXPECT_EQ(view.symbol.GetExchangeID(), n - 128);
            EXPECT_EQ(symbol.nExchangeID, n - 128);
            EXPECT_EQ(view.symbol.GetDP(), n % 10);
            EXPECT_EQ(symbol.nSpreadType, n + 1);
        }
        EXPECT_EQ(ExchangeCode(n - 128), "X" + std::to_string(n));
        const std::shared_ptr<const Halvet> pTable = Spread::GetInfo(static_cast<short>(n + 1));
        Halvet table{};
        ASSERT_EQ(static_cast<bool>(pTable), !removed(n));
        ASSERT_EQ(HalvetSimGetTable(static_cast<short>(n + 1), &table), removed(n) ? 0 : 1);
        if (pTable) {
            EXPECT_EQ(pTable->Tick, n + 1);
            EXPECT_EQ(table.DP, n % 10);
        }
        CString strName;
        EXPECT_EQ(CStaticKey(strCode.c_str()).GetName(strName), 1);
        EXPECT_EQ(std::string(strName.GetString()), "name " + strCode);
    }
    // One past the last number, then a bare prefix of every code: neither may match a neighbour in
    // the table.
    EXPECT_FALSE(Find("S257.AB").bFound);
    EXPECT_FALSE(Find("S.AB").bFound);
    EXPECT_EQ(ExchangeCode(129), "(none)");
    ResetMarketData();
}

TEST(MarketDataSet, DefaultFileOnDiskMatchesTheBuiltInSet) {
    // Opened in binary so that no line ending is translated and the comparison is byte for byte.
    std::ifstream in(POV_DEFAULT_MARKET_DATA_FILE, std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    // The set exists twice, as a file and as text built into the program. A change to one without
    // the other fails here.
    EXPECT_EQ(text.str(), DefaultMarketDataText());
    std::string strError;
    ASSERT_TRUE(LoadMarketDataFile(POV_DEFAULT_MARKET_DATA_FILE, &strError)) << strError;
    EXPECT_TRUE(Find("2330.TW").bFound);
    EXPECT_EQ(LotUnitOf("2330.TW"), 1000);
    ResetMarketData();
    // The reset must clear all the data the file brought: symbols, exchanges and lot units.
    EXPECT_FALSE(Find("2330.TW").bFound);
    EXPECT_EQ(ExchangeCode(1), "(none)");
    EXPECT_EQ(LotUnitOf("2330.TW"), 0);
    EXPECT_FALSE(LoadMarketDataFile("/no/such/market.txt", &strError));
    EXPECT_NE(strError.find("cannot open"), std::string::npos) << strError;
}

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
        // A load that succeeds replaces the old set, so a loader that cleared it before finding
        // the error would lose this symbol. The check runs after each bad text.
        EXPECT_TRUE(Find("2330.TW").bFound) << "after: " << c.pszText;
    }
    ResetMarketData();
}

TEST(MarketDataSet, MergeAddsToTheLoadedData) {
    // The merged line below uses exchange 1 and tick table 1 without declaring them, so it is
    // valid only on top of this set.
    ASSERT_TRUE(LoadDefaultMarketData());
    std::string strError;
    // A new symbol on an exchange and a table of the default set.
    ASSERT_TRUE(MergeMarketDataText(
        "symbol 2317.TW exchange=1 type=1 dp=2 ticks=1 lot=1000 name=鴻海 sessions=0900-1330\n", &strError))
        << strError;
    EXPECT_TRUE(Find("2317.TW").bFound);
    // The older symbol must survive, which is what sets a merge apart from a load.
    EXPECT_TRUE(Find("2330.TW").bFound);
    EXPECT_EQ(LotUnitOf("2317.TW"), 1000);
    // Loading replaces: the same text alone does not know exchange 1.
    EXPECT_FALSE(
        LoadMarketDataText("symbol 2317.TW exchange=1 type=1 dp=2 ticks=1 lot=1000 name=X sessions=none\n", &strError));
    ResetMarketData();
}

// Handles, arranged failures and recorded calls are shared by the whole process, so they are
// cleared on both sides of each test. The exact counts below depend on starting from none.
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

    // The checks with the VexSim calls in between leave no record, so the list holds just the six
    // proxy calls.
    std::vector<VexSimCall> arrCalls = VexSimCalls();
    struct Expected {
        const char* pszName;
        // Holds the integer arguments only; the handle and symbol have fields of their own in the
        // record. That is why VexGetSymbol and VexReleaseSymbol expect an empty list.
        std::vector<int> arrArgs;
    } arrExpected[] = {
        {"VexGetSymbol", {}},          {"VexSymbolAddQuote", {2}},      {"VexSymbolAddTick", {1, 0, 2}},
        {"VexSymbolRemoveQuote", {2}}, {"VexSymbolRemoveTick", {1, 2}}, {"VexReleaseSymbol", {}},
    };
    // Fatal, because the loop indexes the six expected entries by the number of recorded ones.
    ASSERT_EQ(arrCalls.size(), 6u);
    for (size_t i = 0; i < arrCalls.size(); ++i) {
        EXPECT_EQ(arrCalls[i].strName, arrExpected[i].pszName) << i;
        EXPECT_EQ(arrCalls[i].arrArgs, arrExpected[i].arrArgs) << i;
        EXPECT_EQ(arrCalls[i].hSymbol, h) << i;
        // The symbol is recorded for calls that receive only a handle, and for the release that
        // ends it.
        EXPECT_EQ(arrCalls[i].strSymbol, "2330.TW") << i;
    }
    VexSimClearCalls();
    EXPECT_TRUE(VexSimCalls().empty());
    // A released handle is unknown to the proxy.
    EXPECT_EQ(VexReleaseSymbol(h), 0);
    // Calls on a released handle fail with 0 rather than bringing it back.
    EXPECT_EQ(VexSymbolAddQuote(h, 2), 0);
}

TEST_F(ProxyRecorder, HandlesAreDistinctAndFailuresCanBeArranged) {
    void* h1 = VexGetSymbol("2330.TW");
    void* h2 = VexGetSymbol("2330.TW");
    EXPECT_NE(h1, nullptr);
    // Asking twice for one symbol gives two handles, each counted as open, so each needs its own
    // release.
    EXPECT_NE(h1, h2);
    EXPECT_EQ(VexSimOpenHandles(), 2);
    VexSimSetGetSymbolFails("TXF.TF", true);
    EXPECT_EQ(VexGetSymbol("TXF.TF"), nullptr);
    EXPECT_EQ(VexGetSymbol(""), nullptr);
    EXPECT_EQ(VexGetSymbol(nullptr), nullptr);
    VexSimSetGetSymbolFails("TXF.TF", false);
    EXPECT_NE(VexGetSymbol("TXF.TF"), nullptr);
    std::vector<VexSimCall> arrCalls = VexSimCalls();
    // Failed requests are recorded too: two for 2330.TW, the refused TXF.TF, the empty and the
    // null id, then the TXF.TF that works. Arranging a failure adds no record.
    ASSERT_EQ(arrCalls.size(), 6u);
    EXPECT_EQ(arrCalls[2].strSymbol, "TXF.TF");
    EXPECT_EQ(arrCalls[2].nResult, 0);
    VexSimSetRecording(false);
    VexGetSymbol("2330.TW");
    EXPECT_EQ(VexSimCalls().size(), 6u);
    // Turning recording off stops the list, not the proxy: the last call still opened a handle,
    // making two, plus TXF.TF, plus this one.
    EXPECT_EQ(VexSimOpenHandles(), 4);
}

// Many handles and failing ids at once, released and cleared in another
// order than given: each keeps its own state until it goes.
TEST_F(ProxyRecorder, HandlesKeepTheirOwnStateInAnyOrder) {
    constexpr int COUNT = 41;
    std::vector<void*> arrHandles;
    for (int i = 0; i < COUNT; ++i) arrHandles.push_back(VexGetSymbol(("S" + std::to_string(i)).c_str()));
    for (int i = 0; i < COUNT; i += 2) VexSymbolAddQuote(arrHandles[static_cast<size_t>(i)], 2);
    for (int k = 0; k < COUNT; ++k) {
        // 17 and 41 share no factor, so each index comes up once, in the order 0, 17, 34, 10 and
        // so on.
        const int i = k * 17 % COUNT;
        if (i % 3 != 0) continue;
        EXPECT_EQ(VexReleaseSymbol(arrHandles[static_cast<size_t>(i)]), 1) << i;
    }
    // The multiples of 3 below 41 number (41 + 2) / 3 = 14, which leaves 27 handles open.
    EXPECT_EQ(VexSimOpenHandles(), COUNT - (COUNT + 2) / 3);
    for (int i = 0; i < COUNT; ++i) {
        const bool bOpen = i % 3 != 0;
        // Handle 4 is open and has a quote, 5 is open without one, and 6 had a quote but was
        // released, so only 4 answers 1.
        EXPECT_EQ(VexSimHasQuote(arrHandles[static_cast<size_t>(i)]), bOpen && i % 2 == 0 ? 1 : 0) << i;
        EXPECT_EQ(VexSymbolAddTick(arrHandles[static_cast<size_t>(i)], 1, 0, 2), bOpen ? 1 : 0) << i;
    }
    for (const char* pszID : {"M", "C", "X", "A"}) VexSimSetGetSymbolFails(pszID, 1);
    // Clearing one id from the middle of the set must leave the other three failing. "B" below was
    // never set and has to work as well.
    VexSimSetGetSymbolFails("C", 0);
    for (const char* pszID : {"A", "C", "M", "X", "B"}) {
        const bool bFails = std::string(pszID) != "C" && std::string(pszID) != "B";
        EXPECT_EQ(VexGetSymbol(pszID) == nullptr, bFails) << pszID;
    }
}

// The record list read one call at a time, as a C caller reads it.
TEST_F(ProxyRecorder, CallsAreReadOneByOne) {
    VexSimCallRecord call;
    std::memset(&call, 0x5A, sizeof call);
    // The list is empty here, so even index 0 is out of range.
    for (int nIndex : {-1, 0, 1000}) EXPECT_EQ(VexSimGetCall(nIndex, &call), 0) << nIndex;
    EXPECT_EQ(call.nResult, 0x5A5A5A5A);  // untouched
    // Symbol texts up to, at and past the record's room: cut to fit.
    for (int nLength : {VEX_SIM_SYMBOL_SIZE - 1, VEX_SIM_SYMBOL_SIZE, 300}) {
        SCOPED_TRACE(nLength);
        const std::string strSymbol(static_cast<size_t>(nLength), 'L');
        // Clears the records of the previous length, so the indexes below start at 0 each time.
        // The handles stay open until the fixture's reset.
        VexSimClearCalls();
        void* h = VexGetSymbol(strSymbol.c_str());
        VexSymbolAddTick(h, 1, 0, 2);
        ASSERT_EQ(VexSimCallCount(), 2);
        // A null record answers 0 here even for a valid index, unlike the library readers, which
        // answer 1 for a known entry when given no record.
        EXPECT_EQ(VexSimGetCall(0, nullptr), 0);
        // With two records the valid indexes are 0 and 1; the count itself is already past the
        // end.
        EXPECT_EQ(VexSimGetCall(2, &call), 0);
        ASSERT_EQ(VexSimGetCall(1, &call), 1);
        EXPECT_STREQ(call.szName, "VexSymbolAddTick");
        EXPECT_EQ(call.hSymbol, h);
        // One byte of the field is kept for the ending zero, so a symbol of exactly
        // VEX_SIM_SYMBOL_SIZE characters loses its last one, while one shorter by a character is
        // kept whole.
        EXPECT_EQ(std::string(call.szSymbol), strSymbol.substr(0, VEX_SIM_SYMBOL_SIZE - 1));
        // Fatal, since the next line reads three arguments from the array.
        ASSERT_EQ(call.nArgs, 3);
        EXPECT_EQ(std::vector<int>(call.arrArgs, call.arrArgs + 3), (std::vector<int>{1, 0, 2}));
        EXPECT_EQ(call.nResult, 1);
    }
    VexSimClearCalls();
    EXPECT_EQ(VexSimCallCount(), 0);
    EXPECT_EQ(VexSimGetCall(0, &call), 0);
}

}  // namespace
