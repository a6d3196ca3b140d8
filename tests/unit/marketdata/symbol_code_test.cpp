// The full symbol code written into the caller's buffer: the same text as
// GetSymbolCode for every record, and never a byte beyond the room given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
