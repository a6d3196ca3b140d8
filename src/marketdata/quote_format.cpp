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

// The price as FormatQuotePrice shows it: the symbol's price in its integer
// units brought to its decimals (fValue), and the decimals it is written with
// (nShown); false when the directory does not know the symbol.
bool PriceShown(const QuoteRecord* pRecord, std::int32_t nPrice, int& nDP, int& nShown, double& fValue) {
    std::shared_ptr<tarsel::CSymbol> pSymbol;
    if (pRecord == nullptr || !LookupRecordSymbol(pRecord, pSymbol)) return false;
    nDP = pSymbol->GetDP();
    const int nDecimals = PriceDecimalsOf(*pSymbol, nPrice);
    nShown = nDecimals < MAX_PRICE_DECIMALS ? nDecimals : MAX_PRICE_DECIMALS;
    static const double kPowers[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    fValue = static_cast<double>(nPrice);
    if (nDP >= 1 && nDP <= 9) fValue /= kPowers[nDP];
    return true;
}

}  // namespace

CString FormatQuotePrice(const QuoteRecord* pRecord, std::int32_t nPrice) {
    CString strText("--");
    int nDP = 0;
    int nShown = 0;
    double fValue = 0.0;
    if (PriceShown(pRecord, nPrice, nDP, nShown, fValue)) strText.Format("%.*f", nShown, fValue);
    return strText;
}

bool QuotePriceNumber(const QuoteRecord* pRecord, std::int32_t nPrice, double& fNumber) {
    int nDP = 0;
    int nShown = 0;
    double fValue = 0.0;
    if (!PriceShown(pRecord, nPrice, nDP, nShown, fValue)) {
        fNumber = 0.0;  // "--"
        return true;
    }
    // A price divided by no power of ten is a whole number (|p| <= 2^31),
    // which every number of decimals writes exactly. Divided by 10^d, it is
    // the double nearest to the decimal p / 10^d (one correctly rounded
    // division of two exact numbers), less than 2^-24 from it: written with d
    // decimals or more, the text is that decimal exactly, and reading it back
    // gives the nearest double, the same number. Written with fewer, the text
    // rounds it, and only the text says to what.
    if (nDP >= 1 && nDP <= 9 && nShown < nDP) return false;
    fNumber = fValue;
    return true;
}
