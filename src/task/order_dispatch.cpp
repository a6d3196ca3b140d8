// Order dispatch: volume steps become child orders, due orders go to the host
// in one batch, and pending orders are released or cancelled by trigger id.
#include <ctime>
#include <new>
#include <vector>

#include "task/pov_task.h"
#include "task/task_boundary.h"
#include "task/task_numbers.h"

using pov_task::Guarded;
using pov_task::GuardedVoid;
using pov_task::SaturatingAdd;

namespace {

// An empty id selects every pending order; otherwise the ids compare without case.
bool IsSelected(const CVoreviOrder* pOrder, const CString& strTriggerID) {
    return strTriggerID.IsEmpty() || pOrder->m_strTriggerID.CompareNoCase(strTriggerID) == 0;
}

// The local moment of t as YYYYMMDDhhmmss. A time without a local form is
// date 0 at -1:-1:-1, earlier than any argument, so its order stays due.
long long LocalMomentOf(INT64 t) {
    std::tm tm{};
    long long nDate = 0;
    long long nTime = -10101;
    if (pov::LocalTime64(t, &tm)) {
        nDate = (tm.tm_year + 1900LL) * 10000 + (tm.tm_mon + 1) * 100LL + tm.tm_mday;
        nTime = tm.tm_hour * 10000LL + tm.tm_min * 100LL + tm.tm_sec;
    }
    return nDate * 1000000 + nTime;
}

}  // namespace

void CduVovidOvir_Pelk_POVCheckPrice::ClearOrders() { DoClearOrders(); }

void CduVovidOvir_Pelk_POVCheckPrice::DoClearOrders() noexcept {
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) DeleteOrder(m_arrOrder.GetData()[i]);
    m_arrOrder.RemoveAll();
}

int CduVovidOvir_Pelk_POVCheckPrice::FillOrder(CVoreviOrder* pOrder, double fBasePrice) {
    return Guarded(0, [&] { return DoFillOrder(pOrder, fBasePrice); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoFillOrder(CVoreviOrder* pOrder, double fBasePrice) {
    if (pOrder == nullptr || m_pTradeData == nullptr) return 0;
    const TradeData& d = *m_pTradeData;
    // The chase mode (m_eWPT) is not carried: it is resolved into the price.
    pOrder->m_eType = d.m_eType;
    pOrder->m_eTT = d.m_eTT;
    pOrder->m_eBS = d.m_eBS;
    pOrder->m_eBS1 = d.m_eBS1;
    pOrder->m_eBS2 = d.m_eBS2;
    pOrder->m_eOT = d.m_eOT;
    pOrder->m_ePT = d.m_ePT;
    pOrder->m_eOffset = d.m_eOffset;
    pOrder->m_eCond = d.m_eCond;
    pOrder->m_strAccSSID = d.m_strAccSSID;
    pOrder->m_strTradeID = d.m_strTradeID;
    pOrder->m_strAccUI = d.m_strAccUI;
    pOrder->m_strTradeKEY = d.m_strTradeKEY;
    pOrder->m_strProdID = d.m_strProdID;
    pOrder->m_strProdName = d.m_strProdName;
    pOrder->m_strProdID2 = d.m_strProdID2;
    pOrder->m_strProdName2 = d.m_strProdName2;
    pOrder->m_fPrice = DoGetOrderPrice(fBasePrice);
    return m_pStatus != nullptr && m_pStatus->m_nState == TASK_ERROR_ORDER ? 0 : 1;
}

double CduVovidOvir_Pelk_POVCheckPrice::GetOrderPrice(double fBasePrice) {
    return Guarded(0.0, [&] { return DoGetOrderPrice(fBasePrice); });
}

double CduVovidOvir_Pelk_POVCheckPrice::DoGetOrderPrice(double fBasePrice) {
    if (m_pTradeData == nullptr) return 0.0;
    const TradeData& d = *m_pTradeData;
    if (d.m_eWPT == 0) return d.m_fPrice;
    if (m_pTradeService == nullptr) return 0.0;
    // Chasing: a buyer pays up for a positive spread, a seller gives way for a
    // positive one; any other side steps up.
    int bUp = 1;
    if (d.m_eBS == 'B')
        bUp = d.m_nSpread >= 0 ? 1 : 0;
    else if (d.m_eBS == 'S')
        bUp = d.m_nSpread < 0 ? 1 : 0;
    if (m_pStatus != nullptr && m_pStatus->m_nState == TASK_ERROR_ORDER) return 0.0;
    const long long nSteps = d.m_nSpread < 0 ? -static_cast<long long>(d.m_nSpread) : d.m_nSpread;
    double fPrice = fBasePrice;
    for (long long i = 0; i < nSteps; ++i) {
        const double fNext = m_pTradeService->StepTickPrice(d.m_strProdID, d.m_strProdID2, bUp, fPrice);
        const double fPrev = fPrice;
        fPrice = fNext;
        // The end of the tick table: further steps would not move the price.
        if (m_pTradeService->PriceEqual(fPrev, fNext) != 0) break;
    }
    return fPrice;
}

int CduVovidOvir_Pelk_POVCheckPrice::TradeVolDivide(CString strTriggerID, double fBasePrice) {
    return Guarded(0, [&] { return DoTradeVolDivide(strTriggerID, fBasePrice); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoTradeVolDivide(const CString& strTriggerID, double fBasePrice) {
    if (m_pStatus == nullptr || m_pTradeData == nullptr) return 0;
    for (int nStep = 0; nStep < m_nSliceDue; ++nStep) {
        CVoreviOrder* pOrder = new (std::nothrow) CVoreviOrder();
        if (pOrder == nullptr) return 0;
        pOrder->m_tSendTime = pov::Time64();
        // A step of "0" is a broken setting: refuse it rather than slice it.
        if (ParamAt(3) == "0") {
            DeleteOrder(pOrder);
            return 0;
        }
        const int nTotal = TotalLots();
        const int nSlice = SliceLots(nTotal);
        if (m_nLotsDispatched >= nTotal) {
            DeleteOrder(pOrder);
            break;
        }
        if (static_cast<long long>(m_nLotsDispatched) + nSlice <= nTotal) {
            pOrder->m_nQty = nSlice;
            m_nLotsDispatched += nSlice;
        } else {
            pOrder->m_nQty = nTotal - m_nLotsDispatched;
            m_nLotsDispatched = nTotal;
        }
        try {
            pOrder->m_strTriggerID = strTriggerID;
            if (DoFillOrder(pOrder, fBasePrice) == 0) {
                DeleteOrder(pOrder);
                return 0;
            }
            m_arrOrder.Add(pOrder);
        } catch (...) {
            DeleteOrder(pOrder);
            throw;
        }
    }
    m_nSliceDue = 0;
    return 1;
}

int CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) {
    return Guarded(0, [&] { return DoCheckSendOrder(nDate, nTime, pSent, pFlag2); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoCheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) {
    WriteTaskLog(1, " CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Start check sned order");
    if (m_pStatus == nullptr || m_pTradeData == nullptr) return 0;
    int nSentFlag = 0;
    // Without an order panel nothing can reach the host: the orders stay
    // pending and nothing is counted as sent.
    if (m_pOrderPanel != nullptr) {
        // Due when its local moment is not later than the given one, date and
        // time of day taken together, so an order made just before midnight is
        // due just after it.
        const long long nNow = static_cast<long long>(nDate) * 1000000 + nTime;
        CVoreviOrderArray batch;
        std::vector<INT_PTR> arrDue;  // positions of the batch's orders in the pending list
        for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
            CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
            if (LocalMomentOf(pOrder->m_tSendTime) > nNow) continue;
            batch.Add(pOrder);
            arrDue.push_back(i);
            m_pStatus->m_nSentCount = SaturatingAdd(m_pStatus->m_nSentCount, 1);
            m_pStatus->m_nSentQty = SaturatingAdd(m_pStatus->m_nSentQty, pOrder->m_nQty);
        }
        if (!arrDue.empty()) {
            if (IdaTradeLog* pLog = Log()) {
                CString strLine;
                strLine.Format(" CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Send order count %d",
                               static_cast<int>(batch.GetSize()));
                pLog->Write(1, TaskIdText() + strLine);
            }
            nSentFlag = 1;
            if (pSent) *pSent = 1;
            m_pOrderPanel->SubmitOrders(&batch);
            // The host has copied what it needs: the handed-over orders go, in
            // one pass that keeps the rest in their order.
            size_t nNextDue = 0;
            INT_PTR nPos = 0;
            m_arrOrder.RetainIf([&](CVoreviOrder* pOrder) {
                const bool bDue = nNextDue < arrDue.size() && arrDue[nNextDue] == nPos;
                ++nPos;
                if (!bDue) return true;
                ++nNextDue;
                DeleteOrder(pOrder);
                return false;
            });
        }
    }
    if (nSentFlag == 0 && pSent) *pSent = 0;
    const int nTotal = TotalLots();
    if (pFlag2) *pFlag2 = 1;
    if (m_pStatus->m_nSentQty >= nTotal) {
        m_pStatus->m_nPrevState = m_pStatus->m_nState;
        m_pStatus->m_nState = TASK_COMPLETED;
    } else {
        m_pStatus->m_nPrevState = TASK_WATCHING;
        m_pStatus->m_nState = TASK_WATCHING;
    }
    return 1;
}

int CduVovidOvir_Pelk_POVCheckPrice::CancelOrder(CString& strTriggerID) {
    return Guarded(0, [&] { return DoCancelOrder(strTriggerID); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoCancelOrder(const CString& strTriggerID) {
    WriteTaskLog(1, " CduVovidOvir_Pelk_POVCheckPrice::CancelOrder");
    if (m_arrOrder.IsEmpty() || m_pStatus == nullptr) return 0;
    m_arrOrder.RetainIf([&](CVoreviOrder* pOrder) {
        if (!IsSelected(pOrder, strTriggerID)) return true;
        DeleteOrder(pOrder);
        return false;
    });
    if (m_arrOrder.IsEmpty() && m_pStatus->m_nState != TASK_ERROR_ORDER) {
        m_pStatus->m_nPrevState = m_pStatus->m_nState;
        m_pStatus->m_nState = TASK_COMPLETED;
    }
    return 1;
}

int CduVovidOvir_Pelk_POVCheckPrice::ReleaseOrders(CString& strTriggerID) {
    return Guarded(0, [&] { return DoReleaseOrders(strTriggerID); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoReleaseOrders(const CString& strTriggerID) {
    if (m_arrOrder.IsEmpty() || m_pStatus == nullptr || m_pTradeData == nullptr) return 0;
    INT64 t = pov::Time64();
    bool bAny = false;
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
        CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
        if (!IsSelected(pOrder, strTriggerID)) continue;
        pOrder->m_tSendTime = t;
        t += m_pTradeData->m_nInterval;
        bAny = true;
    }
    if (bAny) m_pStatus->m_nState = TASK_SENDING;
    return 1;
}
