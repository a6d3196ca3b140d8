/*
 * Makes quote records for one product out of replayed ticks. SetProduct looks the code up in the
 * symbol directory and keeps what each record needs of it; Make joins that with the values of one
 * tick, so SetProduct has to succeed first.
 */
#include "sim/driver/tick_record.h"

#include <cstdint>
#include <memory>

#include "host/tarsel.h"
#include "sim/feed/quote_builder.h"

bool CTickRecordMaker::SetProduct(const std::string& strFullCode, std::string* pError) {
    size_t nDot = strFullCode.find('.');
    if (nDot == std::string::npos || nDot == 0 || nDot + 1 == strFullCode.size()) {
        if (pError) *pError = "not a full symbol code (code, full stop, exchange code)";
        return false;
    }
    std::string strCode = strFullCode.substr(0, nDot);
    // A code that fills szSymbol exactly is still accepted.
    if (strCode.size() > sizeof(QuoteRecord::szSymbol)) {
        if (pError) *pError = "the code is longer than a quote record holds";
        return false;
    }
    std::shared_ptr<tarsel::CSymbol> pSymbol = std::make_shared<tarsel::CSymbol>();
    if (tarsel::CDirectory::instance().FindSymbol(pSymbol, strFullCode) != 0 || !pSymbol) {
        if (pError) *pError = "not in the symbol directory";
        return false;
    }
    int nExchangeID = pSymbol->GetExchangeID();
    std::string strExchange;
    // Make narrows the exchange number to 16 bits, so a larger one is refused here.
    if (nExchangeID < INT16_MIN || nExchangeID > INT16_MAX ||
        tarsel::CDirectory::instance().FindExchangeCode(nExchangeID, strExchange) != 0 ||
        strExchange != strFullCode.substr(nDot + 1)) {
        if (pError) *pError = "its exchange is not in the symbol directory";
        return false;
    }
    // Stored only after every check, so a failed call keeps the former product.
    m_strCode = strCode;
    m_nExchangeID = nExchangeID;
    m_nDecimals = pSymbol->GetDP();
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
    fields.nVolume = v.m_nLast;
    fields.nTotalVolume = v.m_nVolume;
    // The next call replaces m_record, so the returned record must be used before then.
    m_record = BuildTradeTickRecord(fields);
    return m_record.Record();
}
