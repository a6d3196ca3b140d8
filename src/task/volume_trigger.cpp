// The volume trigger: each time the product's cumulative volume has grown by
// another step of N lots since the base, the base moves on by whole steps and
// the slicer makes one order of X % of N lots per step.
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "marketdata/quote_format.h"
#include "marketdata/symbol_directory.h"
#include "params/param_string.h"
#include "plugin/host_boundary.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

using pov_task::FloorToInt;
using pov_task::QuoteTextNumber;
using pov_task::ReadDecimalNumber;

namespace {
constexpr int FIELD_TRADE_VOLUME = 51;
constexpr int FIELD_TOTAL_VOLUME = 52;

// Whether the directory now makes the record's full code the nCode bytes at
// pszCode (debug builds check a code the task did not ask for).
[[maybe_unused]] bool IsDirectoryCode(const QuoteRecord* pRecord, const char* pszCode, int nCode) {
    const CString strCode = GetSymbolCode(pRecord);
    return strCode.GetLength() == nCode && std::memcmp(strCode.GetString(), pszCode, static_cast<size_t>(nCode)) == 0;
}
}  // namespace

BOOL CduVovidOvir_Pelk_POVCheckPrice::CheckTask(const QuoteRecord* pRecord, int* pTriggered, int* pMode,
                                                CString* pTriggerID) {
    return RunHostCall<HostCall::TaskCheckTask>(FALSE,
                                                [&] { return DoCheckTask(pRecord, pTriggered, pMode, pTriggerID); });
}

BOOL CduVovidOvir_Pelk_POVCheckPrice::DoCheckTask(const QuoteRecord* pRecord, int* pTriggered, int* pMode,
                                                  CString* pTriggerID) {
    if (Settings() == nullptr || pRecord == nullptr) return FALSE;
    TaskStatus& status = m_status;
    if ((status.m_nState & TASK_WATCHING) == 0 || !ParamCopies().HasParams()) return FALSE;

    // Only the traded product's records count.
    CRecordCode code;
    if (!IsProductRecord(pRecord, code)) return FALSE;
    if (!CheckTimeOf(code.pszCode, code.nCode, pRecord, code.bProductBytes)) {
        WritePlainLine(2, "CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:%s Time:%d", code.pszCode,
                       static_cast<int>(pRecord->nTime));
        return FALSE;
    }

    // Orders rebuilt from a stored string wait to be offered to the user: this
    // record offers them, as a trigger to confirm.
    if (m_bOfferDue && OfferRebuiltOrders(pTriggered, pMode, pTriggerID)) return TRUE;

    // The volumes are the numbers their field texts read as.
    double fVol = 0.0;
    bool bVolRead = false;
    if (pRecord->nRecType == 1) {
        const std::int32_t nVol = ReadQuoteField(pRecord, FIELD_TOTAL_VOLUME);
        if (nVol == VALUE_NA) return FALSE;
        fVol = QuoteTextNumber(nVol);
        bVolRead = true;
    } else if (pRecord->nRecType == 2 && pRecord->nKindB == 1) {
        // A trade tick always carries its volume; "--" reads as 0.
        fVol = QuoteTextNumber(ReadQuoteField(pRecord, FIELD_TOTAL_VOLUME));
        bVolRead = true;
    } else if (pRecord->nRecType == 0) {
        m_lots.dMarketTotalVol = 0.0;  // a new day: the next volume takes a new base
    }
    // The base is the volume before this record's own trade, so that trade
    // already counts towards the first step. A volume below the base is a new
    // day whose first record the task did not see (it came before the
    // session): it takes a new base as that record would have. A trade larger
    // than the whole volume counts only the volume: no base below 0.
    if (bVolRead && (m_lots.dMarketTotalVol == 0.0 || fVol < m_lots.dMarketTotalVol)) {
        const double fBase = fVol - QuoteTextNumber(ReadQuoteField(pRecord, FIELD_TRADE_VOLUME));
        m_lots.dMarketTotalVol = fBase > 0.0 ? fBase : 0.0;
    }

    const double fStep = ParamCopies().Step();  // F03, read when the parameters were loaded
    // " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: %.0f + dMarketTotalVol: %.0f <= Vol: %.0f"
    WriteTaskPieces(1, [&](CTextSink& line) {
        line.PutText(" CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: ");
        line.PutWhole(fStep);
        line.PutText(" + dMarketTotalVol: ");
        line.PutWhole(m_lots.dMarketTotalVol);
        line.PutText(" <= Vol: ");
        line.PutWhole(fVol);
    });

    // The trigger needs the host's comparison, and a step that is a positive
    // number: a broken step or a missing service examines the record and
    // makes no slice.
    if (m_pTradeService == nullptr || !(fStep > 0.0) || !std::isfinite(fStep)) return TRUE;
    if (m_pTradeService->LessOrEqual(fStep + m_lots.dMarketTotalVol, fVol) == 0) return TRUE;
    // The host's comparison is tolerant, the count of whole steps is not: a
    // volume a hair short of the step passes the one and gives 0 of the
    // other, and that is no trigger. A step so small that the count does not
    // fit an int is none either.
    int nSteps = 0;
    if (!FloorToInt((fVol - m_lots.dMarketTotalVol) / fStep, nSteps) || nSteps < 1) return TRUE;

    return Trigger(pRecord, code, nSteps, fStep, pTriggered, pMode, pTriggerID);
}

BOOL CduVovidOvir_Pelk_POVCheckPrice::Trigger(const QuoteRecord* pRecord, const CRecordCode& code, int nSteps,
                                              double fStep, int* pTriggered, int* pMode, CString* pTriggerID) {
    TaskStatus& status = m_status;
    m_lots.m_nSliceDue = nSteps;
    m_lots.dMarketTotalVol = nSteps * fStep + m_lots.dMarketTotalVol;
    CString strTriggerID = pov::NewGuidText();
    // The host's text takes the id's own block, not a copy of it, however
    // this call is left.
    struct CHandOver {
        CString& strID;
        CString* pOut;
        ~CHandOver() {
            if (pOut) *pOut = std::move(strID);
        }
    } handOver{strTriggerID, pTriggerID};

    // Without contract information the steps pass unsliced.
    if (m_pTradeService->GetContractInfo() == nullptr) return FALSE;

    // " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - CurrPrice: [%.4d]"
    WriteTaskPieces(1, [&](CTextSink& line) {
        line.PutText(" CduVovidOvir_Pelk_POVCheckPrice::CheckTask - CurrPrice: [");
        line.PutInt(pRecord->nPrice, 4);
        line.PutText("]");
    });
    // The price the orders take, as the host's text of the record's price
    // reads (the line writes the record's own number: it need not wait for
    // the look-up, and written first it is measurably cheaper).
    double fPrice = 0.0;
    if (!QuoteCodePriceNumber(code.pszCode, code.nCode, pRecord->nPrice, fPrice, m_pPriceSymbol))
        fPrice = ReadDecimalNumber(FormatQuotePrice(pRecord, pRecord->nPrice));
    const INT_PTR nPendingBefore = m_arrOrder.GetSize();
    const int nDone = DoTradeVolDivide(strTriggerID, fPrice);
    if (pTriggered) *pTriggered = 1;
    if (nDone == 0) {
        DoCancelOrder(CString());
        return TRUE;
    }

    if (IsDirectMode()) {
        status.m_nPrevState = status.m_nState;
        if (pMode) *pMode = 1;
        status.m_nState |= TASK_SENDING;
        return TRUE;
    }
    const int nTotal = TotalLots();
    if (m_arrOrder.GetSize() == nPendingBefore) {
        // Nothing new to confirm (every lot is in orders already, or no slice
        // can be sized): no prompt. A task with every lot in orders and none
        // left pending has nothing more to do.
        if (NothingLeft(nTotal)) {
            status.m_nPrevState = status.m_nState;
            status.m_nState = TASK_COMPLETED;
        }
        return TRUE;
    }
    status.m_nPrevState = status.m_nState;
    if (pMode) *pMode = 2;
    status.m_nState |= TASK_CONFIRMING;
    // Every lot is in an order: stop watching until the user answers.
    if (nTotal == m_lots.m_nLotsDispatched) status.m_nState &= ~TASK_WATCHING;
    return TRUE;
}

bool CduVovidOvir_Pelk_POVCheckPrice::IsProductRecord(const QuoteRecord* pRecord, CRecordCode& code) {
    int nProduct = 0;
    const char* pszProduct = ProductBytes(nProduct);
    if (pszProduct == nullptr) return false;
    int nFirst = 0;
    code.nCodePart = RecordCodePart(pRecord, nFirst);
    const char* pCodePart = pRecord->szSymbol + nFirst;
    // A full code is the record's own code, a full stop and its exchange's
    // code: a record whose own code is not the product's up to a full stop,
    // without regard to case, is another symbol's whatever its exchange.
    // (Every full code is compared with a product that has no code.)
    bool bSameBytes = false;
    if (nProduct > 0) {
        if (code.nCodePart <= 0 || code.nCodePart >= nProduct || pszProduct[code.nCodePart] != '.') return false;
        bSameBytes = true;
        for (int i = 0; i < code.nCodePart; ++i) {
            if (pCodePart[i] == pszProduct[i]) continue;
            if (!EqualBytesNoCase(pCodePart + i, pszProduct + i, 1)) return false;
            bSameBytes = false;
        }
    }
    // A record of the product's own exchange, in the product's own letters,
    // has the product's full code: the directory made it for an earlier
    // record. It is copied, as the product may change while a line is
    // written.
    if (bSameBytes && Copies().IsProductExchange(pRecord, code.nCodePart)) {
        std::memcpy(code.szCode, pszProduct, static_cast<size_t>(nProduct));
        code.szCode[nProduct] = 0;
        code.nCode = nProduct;
        // The product's bytes are the copies' own: a copy is kept whenever
        // the product's exchange is.
        code.bProductBytes = true;
        assert(IsDirectoryCode(pRecord, code.szCode, code.nCode) &&
               "the directory changed the code of the product's exchange within a trading day");
        return true;
    }
    // Any other record's full code, as the directory makes it now.
    code.nCode = WriteSymbolCode(pRecord, code.szCode, CRecordCode::kRoom);
    if (code.nCode == 0) code.szCode[0] = 0;
    if (code.nCode < 0) {
        code.strLongCode = GetSymbolCode(pRecord);
        code.pszCode = code.strLongCode.GetString();
        code.nCode = code.strLongCode.GetLength();
    }
    m_sources.NoteFullCode(pRecord, code.pszCode, code.nCode, code.nCodePart);
    return IsProductCode(code.pszCode, code.nCode);
}

bool CduVovidOvir_Pelk_POVCheckPrice::OfferRebuiltOrders(int* pTriggered, int* pMode, CString* pTriggerID) {
    INT_PTR nOffered = 0;
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
        if (m_arrOrder.GetData()[i]->m_tSendTime == kAwaitingOffer) ++nOffered;
    if (nOffered == 0) {
        m_bOfferDue = false;
        return false;
    }
    // The id first, for every order and for the host; then all of them wait
    // for the answer at once. A failure before that leaves them all to the
    // next record's offer.
    const CString strTriggerID = pov::NewGuidText();
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
        CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
        if (pOrder->m_tSendTime == kAwaitingOffer) pOrder->m_strTriggerID = strTriggerID;
    }
    if (pTriggerID) *pTriggerID = strTriggerID;
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
        CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
        if (pOrder->m_tSendTime == kAwaitingOffer) pOrder->m_tSendTime = kAwaitingAnswer;
    }
    m_bOfferDue = false;
    if (pTriggered) *pTriggered = 1;
    if (pMode) *pMode = 2;
    TaskStatus& status = m_status;
    status.m_nPrevState = status.m_nState;
    status.m_nState |= TASK_CONFIRMING;
    if (TotalLots() <= m_lots.m_nLotsDispatched) status.m_nState &= ~TASK_WATCHING;
    try {
        WriteTaskLine(1, " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - %d rebuilt orders to confirm again",
                      static_cast<int>(nOffered));
    } catch (...) {
    }
    return true;
}
