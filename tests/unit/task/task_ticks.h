// Trade ticks of the default market data set, packed as the host hands them
// over, and what one CheckTask call gave.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/feed/quote_builder.h"

namespace task_test {

// One record: trade tick fields, the record type and what it may lack.
struct TickSpec {
    int nVol52 = 0;      // cumulative volume, field 52
    int nVol51 = 0;      // the record's own trade, field 51
    int nTime = 100000;  // HHMMSS, inside the day session of TXF.TF
    std::uint16_t nType = 1;
    const char* pszSymbol = "TXF";
    std::int16_t nExchange = 2;  // TF
    int nState = 1;              // field 5
    int nExchangeState = 0;      // field 532
    std::int32_t nKindB = 1;
    std::int32_t nPrice = 17500;
    bool bPartA = true;  // without part A the trading state is absent
    bool bPartB = true;  // without part B a quote has no field 52
};

// A trade tick in the day session: cumulative volume and the trade's own.
inline TickSpec VolumeTick(int nVol52, int nVol51 = 0) {
    TickSpec t;
    t.nVol52 = nVol52;
    t.nVol51 = nVol51;
    return t;
}

inline CQuoteBytes BuildTick(const TickSpec& t) {
    QuoteHeaderFields header;
    header.nRecType = t.nType;
    header.nExchangeID = t.nExchange;
    header.strSymbol = t.pszSymbol;
    header.nKindA = 1;
    header.nKindB = t.nKindB;
    header.nTime = t.nTime;
    header.nPrice = t.nPrice;
    const std::vector<unsigned char> partA =
        t.bPartA ? QuotePartAState(static_cast<std::int8_t>(t.nState), t.nExchangeState) : std::vector<unsigned char>();
    const std::vector<unsigned char> partB =
        t.bPartB ? TradeTickPartB(t.nTime, t.nPrice, t.nVol51, t.nVol52) : std::vector<unsigned char>();
    return BuildQuoteRecord(header, partA, partB);
}

// What one CheckTask call gave.
struct CheckResult {
    BOOL bResult = FALSE;
    int nTriggered = -1;  // -1: left alone
    int nMode = -1;
    CString strTriggerID = "untouched";
};

}  // namespace task_test
