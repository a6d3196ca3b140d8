#include "marketdata/symbol_directory.h"

#include <string>

#include "host/halvet.h"
#include "host/tarsel.h"
#include "marketdata/symbol_lookup.h"

namespace {

constexpr int SYMBOL_CODE_BYTES = static_cast<int>(sizeof(QuoteRecord::szSymbol));
constexpr std::int32_t LAST_BAND_HIGH = 0x7FFFFFFF;
constexpr int BAND_COUNT = 16;

// Scaling by a power of ten in the 32-bit arithmetic of the tables: products
// wrap as the host's do, without overflowing a signed type.
std::int32_t ScaleWrapped(std::int32_t nValue, std::int64_t nPower) {
    std::uint32_t u = static_cast<std::uint32_t>(nValue);
    // 10^32 is a multiple of 2^32: further factors leave 0.
    for (std::int64_t i = 0; i < nPower && i < 32; ++i) u *= 10u;
    if (nPower >= 32) u = 0;
    return static_cast<std::int32_t>(u);
}

}  // namespace

bool LookupRecordSymbol(const QuoteRecord* pRecord, std::shared_ptr<tarsel::CSymbol>& pSymbol) {
    CString strCode = GetSymbolCode(pRecord);
    pSymbol = std::make_shared<tarsel::CSymbol>();
    return tarsel::CDirectory::instance().FindSymbol(pSymbol, std::string(strCode.GetString(), static_cast<size_t>(strCode.GetLength()))) == 0 &&
           pSymbol != nullptr;
}

int PriceDecimalsOf(const tarsel::CSymbol& rSymbol, std::int32_t nPrice) {
    if (rSymbol.GetSymbType() == 0) return 0;
    int nDP = rSymbol.GetDP();
    // Without a table the symbol's own decimals; a count of decimals is never negative.
    int nOwnDecimals = nDP < 0 ? 0 : nDP;
    int nSpreadType = rSymbol.GetSpreadType();
    if (nSpreadType == 0) return nOwnDecimals;
    std::shared_ptr<const Halvet> pTable = Spread::GetInfo(static_cast<short>(nSpreadType));
    if (!pTable) return nOwnDecimals;

    // Price and bounds brought to the larger number of decimals.
    std::int64_t nShift = static_cast<std::int64_t>(nDP) - pTable->DP;
    std::int32_t nPriceScaled = nShift < 0 ? ScaleWrapped(nPrice, -nShift) : nPrice;
    std::int64_t nBoundShift = nShift > 0 ? nShift : 0;

    int nTick = pTable->Tick;
    if (nTick == 0) {
        nTick = 1;
        for (int i = 0; i < BAND_COUNT; ++i) {
            const HalvetBand& rBand = pTable->Range[i];
            if (rBand.High == LAST_BAND_HIGH) {
                nTick = rBand.Tick;
                break;
            }
            if (ScaleWrapped(rBand.Low, nBoundShift) <= nPriceScaled && nPriceScaled < ScaleWrapped(rBand.High, nBoundShift)) {
                nTick = rBand.Tick;
                break;
            }
        }
    }

    int nZeros = 0;
    while (nTick != 0 && nTick % 10 == 0) {
        nTick /= 10;
        ++nZeros;
    }
    int nDecimals = pTable->DP - nZeros;
    return nDecimals < 0 ? 0 : nDecimals;
}

CString GetSymbolCode(const QuoteRecord* pRecord) {
    if (pRecord == nullptr) return CString();
    std::string strExchange;
    if (tarsel::CDirectory::instance().FindExchangeCode(static_cast<int>(pRecord->nExchangeID), strExchange) != 0) {
        return CString();
    }
    // The code ends at its zero, or with the field when it has none.
    int nLength = 0;
    while (nLength < SYMBOL_CODE_BYTES && pRecord->szSymbol[nLength] != 0) ++nLength;
    CString strCode(pRecord->szSymbol, nLength);
    strCode.Trim();
    if (strCode.IsEmpty() || strExchange.empty()) return CString();
    strCode += '.';
    strCode.Append(strExchange.data(), static_cast<int>(strExchange.size()));
    return strCode;
}

std::int32_t GetSymbolExchangeID(const QuoteRecord* pRecord) {
    if (pRecord == nullptr) return VALUE_NA;
    std::shared_ptr<tarsel::CSymbol> pSymbol;
    return LookupRecordSymbol(pRecord, pSymbol) ? pSymbol->GetExchangeID() : VALUE_NA;
}

std::int32_t GetSymbolType(const QuoteRecord* pRecord) {
    if (pRecord == nullptr) return VALUE_NA;
    std::shared_ptr<tarsel::CSymbol> pSymbol;
    return LookupRecordSymbol(pRecord, pSymbol) ? pSymbol->GetSymbType() : VALUE_NA;
}

int GetPriceDecimals(const QuoteRecord* pRecord, std::int32_t nPrice) {
    if (pRecord == nullptr) return 0;
    std::shared_ptr<tarsel::CSymbol> pSymbol;
    if (!LookupRecordSymbol(pRecord, pSymbol)) return 0;
    return PriceDecimalsOf(*pSymbol, nPrice);
}
