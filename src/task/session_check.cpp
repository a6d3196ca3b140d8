// The trading-session check: a record counts only inside one of its symbol's
// trading sessions and outside a settlement state. The sessions are cached
// per symbol, so a quote costs one hash look-up and at most four comparisons.
#include <new>

#include "host/brennic.h"
#include "marketdata/quote_format.h"
#include "task/pov_task.h"

namespace {

constexpr int kSessionCount = 4;
constexpr long kNoSession = -1;

// The trading state's values that mark a settlement, besides 0 and "absent".
bool IsSettlementState(std::int32_t nState) {
    return nState == 0 || nState == VALUE_NA || (nState >= 52 && nState <= 57);
}

}  // namespace

BOOL CduVovidOvir_Pelk_POVCheckPrice::CheckTime(const CString& strCode, const QuoteRecord* pRecord) {
    if (strCode.IsEmpty() || pRecord == nullptr) return FALSE;

    CUIntArray* pTable = nullptr;
    const bool bCached = m_mapTradeTime.Lookup(strCode, pTable) && pTable != nullptr;
    // A type-0 record starts a new trading day: the sessions are read again.
    if (!bCached || pRecord->nRecType == 0) {
        const CStaticKey key(strCode);
        if (pTable == nullptr) {
            pTable = new (std::nothrow) CUIntArray();
            if (pTable == nullptr) return FALSE;
            try {
                m_mapTradeTime.SetAt(strCode, pTable);
            } catch (...) {
                delete pTable;
                throw;
            }
        } else {
            pTable->RemoveAll();
        }
        for (int i = 0; i < kSessionCount; ++i) pTable->Add(static_cast<UINT>(key.GetDefaultTradeTime(i)));
    }

    BOOL bResult = FALSE;
    const INT_PTR nWords = pTable->GetSize();
    const UINT* pWords = pTable->GetData();
    for (INT_PTR i = 0; i < nWords; ++i) {
        const long nWord = static_cast<long>(static_cast<int>(pWords[i]));
        if (nWord == kNoSession) continue;
        // start x 10000 + end, each HHMM, compared as HHMMSS with both ends in.
        const long nStart = (nWord / 10000) * 100;
        const long nEnd = (nWord % 10000) * 100;
        if (nStart <= pRecord->nTime && pRecord->nTime <= nEnd) {
            bResult = TRUE;
            break;
        }
    }

    CString strState;
    const std::int32_t nState = FormatQuoteField(pRecord, 5, strState);
    if (IsSettlementState(nState)) {
        if (IdaTradeLog* pLog = Log()) {
            CString strLine;
            strLine.Format(" CduVovidOvir_Pelk_POVCheckPrice::CheckTime - $Settlement = %s -> return FALSE",
                           strState.GetString());
            pLog->Write(1, TaskIdText() + strLine);
        }
        bResult = FALSE;
    }
    return bResult;
}
