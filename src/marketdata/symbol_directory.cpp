#include "marketdata/symbol_directory.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "host/halvet.h"
#include "host/tarsel.h"
#include "marketdata/symbol_lookup.h"
#include "platform/exceptions.h"

namespace {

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
    // The full code on the stack, where it fits (an empty code is looked up
    // too, and not found).
    char szCode[64];
    int nCode = WriteSymbolCode(pRecord, szCode, static_cast<int>(sizeof szCode));
    if (nCode >= 0) return LookupSymbolCode(szCode, nCode, pSymbol);
    const CString strLong = GetSymbolCode(pRecord);
    return LookupSymbolCode(strLong.GetString(), strLong.GetLength(), pSymbol);
}

bool LookupSymbolCode(const char* pCode, int nCode, std::shared_ptr<tarsel::CSymbol>& pSymbol) {
    std::string strCode(pCode, static_cast<size_t>(nCode));
    // The directory fills the caller's object: one kept by the caller is
    // filled again, without an allocation.
    if (!pSymbol) pSymbol = std::make_shared<tarsel::CSymbol>();
    return tarsel::CDirectory::instance().FindSymbol(pSymbol, std::move(strCode)) == 0 && pSymbol != nullptr;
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
            if (ScaleWrapped(rBand.Low, nBoundShift) <= nPriceScaled &&
                nPriceScaled < ScaleWrapped(rBand.High, nBoundShift)) {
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

namespace {

// The record's code (its first byte and length in szSymbol) and its
// exchange's code; false when there is no record, the exchange is unknown or
// either part is empty. The code ends at its zero, or with the field when it
// has none; blanks around it are not part of it.
bool SymbolCodeParts(const QuoteRecord* pRecord, int& nFirst, int& nCode, std::string& strExchange) {
    if (pRecord == nullptr) return false;
    if (tarsel::CDirectory::instance().FindExchangeCode(static_cast<int>(pRecord->nExchangeID), strExchange) != 0)
        return false;
    nCode = RecordCodePart(pRecord, nFirst);
    return nCode > 0 && !strExchange.empty();
}

void PutSymbolCode(const QuoteRecord* pRecord, int nFirst, int nCode, const std::string& strExchange, char* pch) {
    // The parts only: the caller gives the length or its own terminator.
    std::copy_n(pRecord->szSymbol + nFirst, nCode, pch);
    pch[nCode] = '.';
    std::copy_n(strExchange.data(), strExchange.size(), pch + nCode + 1);
}

}  // namespace

CString GetSymbolCode(const QuoteRecord* pRecord) {
    int nFirst = 0;
    int nCode = 0;
    std::string strExchange;
    if (!SymbolCodeParts(pRecord, nFirst, nCode, strExchange)) return CString();
    if (strExchange.size() > static_cast<size_t>(INT_MAX / 2)) throw CMemoryException();  // as CString refuses it
    // The full code is built in one piece: it is made for every record the
    // host hands over.
    const int nLength = nCode + 1 + static_cast<int>(strExchange.size());
    CString strCode;
    PutSymbolCode(pRecord, nFirst, nCode, strExchange, strCode.GetBuffer(nLength));
    strCode.ReleaseBuffer(nLength);
    return strCode;
}

int WriteSymbolCode(const QuoteRecord* pRecord, char* pBuffer, int nRoom) {
    int nFirst = 0;
    int nCode = 0;
    std::string strExchange;
    if (!SymbolCodeParts(pRecord, nFirst, nCode, strExchange)) return 0;
    if (nRoom < 1 || strExchange.size() >= static_cast<size_t>(nRoom) ||
        nCode + 1 + static_cast<int>(strExchange.size()) >= nRoom)
        return -1;
    const int nLength = nCode + 1 + static_cast<int>(strExchange.size());
    PutSymbolCode(pRecord, nFirst, nCode, strExchange, pBuffer);
    pBuffer[nLength] = 0;
    return nLength;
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
