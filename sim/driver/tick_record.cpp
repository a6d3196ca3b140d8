/*
 * Makes quote records for one product. SetProduct stores the code, exchange number and decimals
 * only once its checks have passed, so a refused code keeps the previous product; Make stamps the
 * stored code and exchange number into each tick's record.
 */
#include "sim/driver/tick_record.h"

#include <cstdint>

#include "sim/feed/quote_builder.h"
#include "sim/libs/tarsel_sim.h"

bool CTickRecordMaker::SetProduct(const std::string& strFullCode, std::string* pError) {
    size_t nDot = strFullCode.find('.');
    // The first full stop splits the text: "ABC.X" gives "ABC" and "X", while ".X" and "ABC." are
    // refused.
    if (nDot == std::string::npos || nDot == 0 || nDot + 1 == strFullCode.size()) {
        if (pError) *pError = "not a full symbol code (code, full stop, exchange code)";
        return false;
    }
    std::string strCode = strFullCode.substr(0, nDot);
    if (strCode.size() > sizeof(QuoteRecord::szSymbol)) {
        if (pError) *pError = "the code is longer than a quote record holds";
        return false;
    }
    TarselSimSymbol symbol;
    if (TarselSimFindSymbol(strFullCode.c_str(), &symbol) == 0) {
        if (pError) *pError = "not in the symbol directory";
        return false;
    }
    int nExchangeID = symbol.nExchangeID;
    std::string strExchange;
    // Make narrows the exchange number to 16 bits, so a number outside that range is refused here.
    if (nExchangeID < INT16_MIN || nExchangeID > INT16_MAX || !TarselSimExchangeCode(nExchangeID, strExchange) ||
        strExchange != strFullCode.substr(nDot + 1)) {
        if (pError) *pError = "its exchange is not in the symbol directory";
        return false;
    }
    m_strCode = strCode;
    m_nExchangeID = nExchangeID;
    m_nDecimals = symbol.nDP;
    return true;
}

const QuoteRecord* CTickRecordMaker::Make(const TickValues& v) {
    TradeTickFields fields;
    fields.nRecType = static_cast<std::uint16_t>(v.m_nType);
    fields.nExchangeID = static_cast<std::int16_t>(m_nExchangeID);
    fields.strSymbol = m_strCode;
    fields.nTime = v.m_nTime;
    fields.nPrice = v.m_nPrice;
    fields.nState = static_cast<std::int8_t>(v.m_nState);
    // The names cross: a trade of 3 lots that brings the day to 120 has m_nLast 3 and m_nVolume
    // 120.
    fields.nVolume = v.m_nLast;
    fields.nTotalVolume = v.m_nVolume;
    m_record = BuildTradeTickRecord(fields);
    return m_record.Record();
}
