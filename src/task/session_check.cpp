// The trading-session check: a record counts only inside one of its symbol's
// trading sessions and outside a settlement state. The sessions are cached
// per symbol, so a quote costs one hash look-up and at most four comparisons;
// a record of the traded product's own code (the common case) reads the copy
// of its table kept in the task object instead.
#include <cassert>
#include <cstring>
#include <new>

#include "host/brennic.h"
#include "marketdata/quote_format.h"
#include "task/pov_task.h"

namespace {

constexpr int kSessionCount = 4;
constexpr int FIELD_TRADING_STATE = 5;

// The trading state's values that mark a settlement, besides 0 and "absent".
bool IsSettlementState(std::int32_t nState) {
    return nState == 0 || nState == VALUE_NA || (nState >= 52 && nState <= 57);
}

}  // namespace

bool CduVovidOvir_Pelk_POVCheckPrice::IsCopiedProduct(const char* pszCode, int nCode) const noexcept {
    int nProduct = 0;
    const char* pszProduct = Copies().ProductCode(nProduct);
    return pszProduct != nullptr && nProduct == nCode &&
           std::memcmp(pszProduct, pszCode, static_cast<size_t>(nCode)) == 0;
}

BOOL CduVovidOvir_Pelk_POVCheckPrice::CheckTime(const CString& strCode, const QuoteRecord* pRecord) {
    return CheckTimeOf(strCode.GetString(), strCode.GetLength(), pRecord);
}

BOOL CduVovidOvir_Pelk_POVCheckPrice::CheckTimeOf(const char* pszCode, int nCode, const QuoteRecord* pRecord,
                                                  bool bProductBytes) {
    if (nCode <= 0 || pRecord == nullptr) return FALSE;

    // The product's own record reads its sessions' times from the copy, once
    // a day's first record has read them.
    bool bIn = false;
    if (bProductBytes && pRecord->nRecType != 0) {
        assert(IsCopiedProduct(pszCode, nCode) && "a code said to be the product's is not");
        if (!Copies().ProductSessionHas(pRecord->nTime, bIn) && !InSessionWords(pszCode, nCode, pRecord, bIn))
            return FALSE;
    } else if (!InSessionWords(pszCode, nCode, pRecord, bIn)) {
        return FALSE;
    }
    BOOL bResult = bIn ? TRUE : FALSE;

    const std::int32_t nState = ReadQuoteField(pRecord, FIELD_TRADING_STATE);
    if (IsSettlementState(nState)) {
        // The state's text is needed only for the line.
        CString strState;
        FormatQuoteField(pRecord, FIELD_TRADING_STATE, strState);
        WriteTaskLine(1, " CduVovidOvir_Pelk_POVCheckPrice::CheckTime - $Settlement = %s -> return FALSE",
                      strState.GetString());
        bResult = FALSE;
    }
    return bResult;
}

bool CduVovidOvir_Pelk_POVCheckPrice::InSessionWords(const char* pszCode, int nCode, const QuoteRecord* pRecord,
                                                     bool& bIn) {
    const UINT* pWords = nullptr;
    INT_PTR nWords = 0;
    if (!SessionWords(pszCode, nCode, pRecord, pWords, nWords)) return false;
    bIn = false;
    for (INT_PTR i = 0; i < nWords; ++i) {
        std::int32_t nFrom = 0;
        std::int32_t nTo = 0;
        SessionTimes(pWords[i], nFrom, nTo);
        if (nFrom <= pRecord->nTime && pRecord->nTime <= nTo) {
            bIn = true;
            break;
        }
    }
    return true;
}

bool CduVovidOvir_Pelk_POVCheckPrice::SessionWords(const char* pszCode, int nCode, const QuoteRecord* pRecord,
                                                   const UINT*& pWords, INT_PTR& nWords) {
    // A type-0 record starts a new trading day: the sessions are read again.
    if (pRecord->nRecType != 0) {
        if (Copies().SessionWords(pszCode, nCode, pWords, nWords)) return true;
    }

    // The map's keys compare as texts up to their zeros.
    if (pRecord->nRecType != 0 && m_sources.SessionWords(pszCode, pWords, nWords)) return true;
    const CStaticKey key(CString(pszCode, nCode));
    if (!m_sources.FillSessionTable(pszCode, [&](CUIntArray& table) {
            for (int i = 0; i < kSessionCount; ++i) table.Add(static_cast<UINT>(key.GetDefaultTradeTime(i)));
        }))
        return false;
    return m_sources.SessionWords(pszCode, pWords, nWords);
}
