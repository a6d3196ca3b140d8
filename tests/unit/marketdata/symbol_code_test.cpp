// The full symbol code written into the caller's buffer: the same text as
// GetSymbolCode for every record, and never a byte beyond the room given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "market_fixture.h"
#include "marketdata/symbol_directory.h"
#include "sim/libs/tarsel_sim.h"

namespace {

using SymbolCodeInBuffer = MarketFixture;

TEST_F(SymbolCodeInBuffer, TheTextGetSymbolCodeGivesInEveryRoom) {
    TarselSimSetExchange(8, "A-CODE-OF-FORTY-SEVEN-BYTES-FOR-ITS-EXCHANGE-XX");
    const struct {
        std::int16_t nExchange;
        const char* pszSymbol;
    } arrCases[] = {{1, "1234"}, {1, "  1234\t "}, {2, "FUT"},
                    {-5, "NEG"}, {1, "   "},       {1, ""},
                    {3, "1234"}, {8, "X"},         {1, "ABCDEFGHIJKLMNOPQRSTU"}};
    for (const auto& c : arrCases) {
        const CQuoteBytes rec = Header(c.nExchange, c.pszSymbol);
        const CString strCode = GetSymbolCode(rec.Record());
        const int nLength = strCode.GetLength();
        SCOPED_TRACE(std::string("'") + c.pszSymbol + "' -> " + strCode.GetString());
        for (int nRoom = 0; nRoom <= nLength + 2; ++nRoom) {
            char szBuffer[80];
            std::memset(szBuffer, 'G', sizeof szBuffer);
            const int n = WriteSymbolCode(rec.Record(), szBuffer, nRoom);
            if (nLength == 0) {
                EXPECT_EQ(n, 0);
            } else if (nRoom <= nLength) {
                EXPECT_EQ(n, -1) << "room " << nRoom;
            } else {
                EXPECT_EQ(n, nLength) << "room " << nRoom;
                EXPECT_STREQ(szBuffer, strCode.GetString());
            }
            for (int i = nRoom; i < static_cast<int>(sizeof szBuffer); ++i)
                ASSERT_EQ(szBuffer[i], 'G') << "written beyond a room of " << nRoom;
        }
    }
    EXPECT_EQ(WriteSymbolCode(nullptr, nullptr, 0), 0);
}

}  // namespace

// The record's own code is its symbol field up to its zero (or the field's
// end) trimmed as CString::Trim trims it: every byte value before, inside and
// after a code, and fields of only blanks or with no zero.
TEST(RecordCodePart, TrimsAsCStringTrims) {
    std::vector<std::string> arrSymbols = {"", "   ", "\t\n\v\f\r ", "ABCDEFGHIJKLMNOPQRSTU", " ABCDEFGHIJKLMNOPQRST"};
    for (int ch = 1; ch < 256; ++ch) {
        const std::string strByte(1, static_cast<char>(ch));
        for (const std::string& strCase :
             {strByte + "TXF", "TX" + strByte + "F", "TXF" + strByte, strByte, strByte + strByte + "X" + strByte})
            arrSymbols.push_back(strCase);
    }
    for (const std::string& strSymbol : arrSymbols) {
        QuoteRecord rec{};
        std::memcpy(rec.szSymbol, strSymbol.data(), std::min(strSymbol.size(), sizeof rec.szSymbol));
        CString strExpected(rec.szSymbol, static_cast<int>(strnlen(rec.szSymbol, sizeof rec.szSymbol)));
        strExpected.Trim();
        int nFirst = -1;
        const int nCode = RecordCodePart(&rec, nFirst);
        ASSERT_EQ(nCode, strExpected.GetLength()) << "'" << strSymbol << "'";
        EXPECT_EQ(std::string(rec.szSymbol + nFirst, static_cast<size_t>(nCode)), strExpected.GetString())
            << "'" << strSymbol << "'";
    }
    int nFirst = -1;
    EXPECT_EQ(RecordCodePart(nullptr, nFirst), 0);
    EXPECT_EQ(nFirst, 0);
}
