// A small market of symbols for the directory and formatting tests, loaded
// into the stand-in libraries for each test and forgotten after it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/feed/quote_builder.h"
#include "sim/libs/market_data_set.h"

class MarketFixture : public ::testing::Test {
protected:
    // Exchanges: 1 AB, 2 CD, 7 EM, -5 NG. Tables: 1 the example bands
    // (1 below 1000, 5 to 5000, 10 above), 2 a fixed 50 at 2 decimals, 3 one
    // tick at 6 decimals, 4 band highs next to each other (1 below 1000,
    // 10 above), 5 a fixed 10 at 0 decimals, 6 one tick at 2 decimals.
    static constexpr const char* kMarket =
        "exchange 1 AB\n"
        "exchange 2 CD\n"
        "exchange 7 EM\n"
        "exchange -5 NG\n"
        "ticks 1 dp=2 bands=0:1,1000:5,5000:10\n"
        "ticks 2 dp=2 tick=50\n"
        "ticks 3 dp=6 tick=1\n"
        "ticks 4 dp=2 bands=0:1,1000:10\n"
        "ticks 5 dp=0 tick=10\n"
        "ticks 6 dp=2 tick=1\n"
        "symbol 1234.AB exchange=1 type=1 dp=2 ticks=1 lot=1000 name=A sessions=0900-1330\n"
        "symbol CENT.AB exchange=1 type=1 dp=2 ticks=6 lot=1 name=K sessions=none\n"
        "symbol FIX.AB exchange=1 type=1 dp=2 ticks=2 lot=1 name=B sessions=none\n"
        "symbol MICRO.AB exchange=1 type=1 dp=6 ticks=3 lot=1 name=C sessions=none\n"
        "symbol EDGE.AB exchange=1 type=1 dp=2 ticks=4 lot=1 name=D sessions=none\n"
        "symbol NOTAB.AB exchange=1 type=1 dp=3 ticks=0 lot=1 name=E sessions=none\n"
        "symbol INDEX.AB exchange=1 type=0 dp=2 ticks=1 lot=1 name=F sessions=none\n"
        "symbol FUT.CD exchange=2 type=2 dp=0 ticks=5 lot=1 name=G sessions=none\n"
        "symbol OPT.CD exchange=2 type=3 dp=1 ticks=1 lot=1 name=H sessions=none\n"
        "symbol 5555.EM exchange=7 type=1 dp=2 ticks=1 lot=1000 name=I sessions=none\n"
        "symbol NEG.NG exchange=-5 type=1 dp=2 ticks=1 lot=1 name=J sessions=none\n";

    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(LoadMarketDataText(kMarket, &strError)) << strError;
    }
    void TearDown() override { ResetMarketData(); }

    // A record of a symbol: header only unless parts are given.
    static CQuoteBytes Header(std::int16_t nExchangeID, const std::string& strSymbol) {
        QuoteHeaderFields header;
        header.nExchangeID = nExchangeID;
        header.strSymbol = strSymbol;
        return BuildQuoteRecord(header, {}, {});
    }
};
