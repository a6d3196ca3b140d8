#include "marketdata/quote_format.h"

#include <memory>

#include "marketdata/quote_fields.h"
#include "marketdata/symbol_directory.h"
#include "marketdata/symbol_lookup.h"

namespace {

constexpr int FIELD_TRADING_STATE = 5;
constexpr int FIELD_TRADE_VOLUME = 51;
constexpr int FIELD_TOTAL_VOLUME = 52;
constexpr int FIELD_EXCHANGE_STATE = 532;
// On this exchange two values of the exchange-specific state stand in for the
// trading state.
constexpr std::int32_t EXCHANGE_WITH_OWN_STATE = 7;
constexpr int MAX_PRICE_DECIMALS = 4;

std::int32_t PartBThenA(const QuoteRecord* pRecord, int nField) {
    std::int32_t nValue = ReadPartB(pRecord, nField);
    return nValue != VALUE_NA ? nValue : ReadPartA(pRecord, nField);
}

std::int32_t TradeVolume(const QuoteRecord* pRecord) {
    // Futures and options report a zero trade volume on records that carry no
    // trade: not available rather than a trade of nothing.
    if (HasPartB(pRecord) && ReadPartB(pRecord, FIELD_TRADE_VOLUME) == 0) {
        std::int32_t nType = GetSymbolType(pRecord);
        if (nType == 2 || nType == 3) return VALUE_NA;
    }
    return PartBThenA(pRecord, FIELD_TRADE_VOLUME);
}

std::int32_t TradingState(const QuoteRecord* pRecord) {
    if (HasPartA(pRecord)) {
        std::int32_t nState = ReadPartA(pRecord, FIELD_EXCHANGE_STATE);
        if ((nState == 10 || nState == 11) && GetSymbolExchangeID(pRecord) == EXCHANGE_WITH_OWN_STATE) return nState;
    }
    return ReadPartA(pRecord, FIELD_TRADING_STATE);
}

}  // namespace

std::int32_t ReadQuoteField(const QuoteRecord* pRecord, int nField) {
    if (pRecord == nullptr) return VALUE_NA;
    switch (nField) {
        case FIELD_TRADE_VOLUME:
            return TradeVolume(pRecord);
        case FIELD_TRADING_STATE:
            return TradingState(pRecord);
        case FIELD_TOTAL_VOLUME:
        default:
            return PartBThenA(pRecord, nField);
    }
}

std::int32_t FormatQuoteField(const QuoteRecord* pRecord, int nField, CString& strText) {
    strText.Empty();
    if (pRecord == nullptr) return VALUE_NA;
    const std::int32_t nValue = ReadQuoteField(pRecord, nField);
    if (nValue != VALUE_NA)
        strText.Format("%d", nValue);
    else
        strText = "--";
    return nValue;
}

namespace {

constexpr double kPowersOfTen[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The price in the symbol's integer units brought to its decimals: divided
// by 10^d for d from 1 to 9 stored decimals, as it is otherwise.
double PriceValue(std::int32_t nPrice, int nDP) {
    const double fValue = static_cast<double>(nPrice);
    return nDP >= 1 && nDP <= 9 ? fValue / kPowersOfTen[nDP] : fValue;
}

// The decimals FormatQuotePrice writes the price with.
int ShownDecimals(const tarsel::CSymbol& rSymbol, std::int32_t nPrice) {
    const int nDecimals = PriceDecimalsOf(rSymbol, nPrice);
    return nDecimals < MAX_PRICE_DECIMALS ? nDecimals : MAX_PRICE_DECIMALS;
}

}  // namespace

CString FormatQuotePrice(const QuoteRecord* pRecord, std::int32_t nPrice) {
    CString strText("--");
    std::shared_ptr<tarsel::CSymbol> pSymbol;
    if (pRecord == nullptr || !LookupRecordSymbol(pRecord, pSymbol)) return strText;
    strText.Format("%.*f", ShownDecimals(*pSymbol, nPrice), PriceValue(nPrice, pSymbol->GetDP()));
    return strText;
}

bool QuoteCodePriceNumber(const char* pCode, int nCode, std::int32_t nPrice, double& fNumber,
                          std::shared_ptr<tarsel::CSymbol>& pSymbol) {
    // "--" reads as the C library reads it (0, or -0 in one of them).
    if (!LookupSymbolCode(pCode, nCode, pSymbol)) return false;
    // A price divided by no power of ten is a whole number (|p| <= 2^31),
    // which every number of decimals writes exactly. Divided by 10^d, it is
    // the double nearest to the decimal p / 10^d (one correctly rounded
    // division of two exact numbers), less than 2^-24 from it: written with d
    // decimals or more, the text is that decimal exactly, and reading it back
    // gives the nearest double (strtod rounds correctly), the same number.
    // Written with fewer, the text rounds it, and only the text says to what.
    const int nDP = pSymbol->GetDP();
    if (nDP >= 1 && nDP <= 9 && ShownDecimals(*pSymbol, nPrice) < nDP) return false;
    fNumber = PriceValue(nPrice, nDP);
    return true;
}
