// One tick as the feed sends it: a quote record of the product with part A of
// kind 1 (field 5 the trading state) and part B of kind 1, the trade tick
// (fields 47, 48, 51 and 52).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/quote_record.h"
#include "sim/feed/quote_builder.h"

struct TickValues {
    int m_nType = 2;             // nRecType: 0, 1 or 2
    int m_nTime = 0;             // HHMMSS
    std::int32_t m_nPrice = 0;   // in the symbol's price units
    std::int32_t m_nLast = 0;    // lots of this trade
    std::int32_t m_nVolume = 0;  // cumulative lots of the day
    int m_nState = 1;            // trading-state code (field 5)
};

class CTickRecordMaker {
public:
    // Finds the product in the symbol directory: its code, exchange number and
    // price decimals. false (with the reason) for a product it does not know.
    bool SetProduct(const std::string& strFullCode, std::string* pError);
    // Decimals of the product's integer prices (GetDP).
    int PriceDecimals() const { return m_nDecimals; }
    // The record of one tick; valid until the next call.
    const QuoteRecord* Make(const TickValues& values);

private:
    std::string m_strCode;
    int m_nExchangeID = 0;
    int m_nDecimals = 0;
    CQuoteBytes m_record;
};
