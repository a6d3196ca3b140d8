// Order dispatch: volume steps become child orders, due orders go to the host
// in one batch, and pending orders are released or cancelled by trigger id.
#include <algorithm>
#include <climits>
#include <ctime>
#include <new>
#include <vector>

#include "host/order_fields.h"
#include "plugin/host_boundary.h"
#include "task/order_block.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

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

// An order filled in the error-order state is refused.
bool IsErrorOrder(const TaskStatus& status) { return status.m_nState == TASK_ERROR_ORDER; }

// The settings' numbers an order carries. The chase mode (m_eWPT) is not
// carried: it is resolved into the price.
void CopyOrderNumbers(const TradeData& d, CVoreviOrder* pOrder) {
#define POV_COPY_NUMBER(field) pOrder->field = d.field;
    POV_ORDER_NUMBER_FIELDS(POV_COPY_NUMBER)
#undef POV_COPY_NUMBER
}

}  // namespace

void CduVovidOvir_Pelk_POVCheckPrice::ClearOrders() {
    RunHostCall<HostCall::TaskClearOrders>([&] {
        // The lots of the orders cleared are written off: no trigger orders
        // them again.
        for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
            m_lots.m_nWrittenOff = SaturatingAdd(m_lots.m_nWrittenOff, m_arrOrder.GetData()[i]->m_nQty);
        DoClearOrders();
    });
}

void CduVovidOvir_Pelk_POVCheckPrice::DoClearOrders() noexcept {
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) DeleteOrder(m_arrOrder.GetData()[i]);
    m_arrOrder.RemoveAll();
}

int CduVovidOvir_Pelk_POVCheckPrice::FillOrder(CVoreviOrder* pOrder, double fBasePrice) {
    return RunHostCall<HostCall::TaskFillOrder>(0, [&] { return DoFillOrder(pOrder, fBasePrice); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoFillOrder(CVoreviOrder* pOrder, double fBasePrice) {
    if (pOrder == nullptr || Settings() == nullptr) return 0;
    return FillOrderAt(pOrder, DoGetOrderPrice(fBasePrice));
}

int CduVovidOvir_Pelk_POVCheckPrice::FillOrderAt(CVoreviOrder* pOrder, double fPrice) {
    if (pOrder == nullptr || Settings() == nullptr) return 0;
    const int nFilled = FillOrderFields(pOrder, fPrice);
    CopySettingTexts(*Settings(), pOrder);
    return nFilled;
}

int CduVovidOvir_Pelk_POVCheckPrice::FillOrderFields(CVoreviOrder* pOrder, double fPrice) {
    CopyOrderNumbers(*Settings(), pOrder);
    pOrder->m_fPrice = fPrice;
    return IsErrorOrder(m_status) ? 0 : 1;
}

double CduVovidOvir_Pelk_POVCheckPrice::GetOrderPrice(double fBasePrice) {
    return RunHostCall<HostCall::TaskGetOrderPrice>(0.0, [&] { return DoGetOrderPrice(fBasePrice); });
}

double CduVovidOvir_Pelk_POVCheckPrice::DoGetOrderPrice(double fBasePrice) {
    if (Settings() == nullptr) return 0.0;
    const TradeData& d = *Settings();
    if (d.m_eWPT == 0) return d.m_fPrice;
    if (m_pTradeService == nullptr) return 0.0;
    // Chasing: a buyer pays up for a positive spread, a seller gives way for a
    // positive one; any other side steps up.
    int bUp = 1;
    if (d.m_eBS == 'B')
        bUp = d.m_nSpread >= 0 ? 1 : 0;
    else if (d.m_eBS == 'S')
        bUp = d.m_nSpread < 0 ? 1 : 0;
    if (m_status.m_nState == TASK_ERROR_ORDER) return 0.0;
    const long long nSpread = d.m_nSpread < 0 ? -static_cast<long long>(d.m_nSpread) : d.m_nSpread;
    // A tick table may have no end in the direction chased; the host's thread
    // is not held for more ticks than any real spread has.
    const long long nSteps = nSpread > kMaxChaseTicks ? kMaxChaseTicks : nSpread;
    double fPrice = fBasePrice;
    long long nStepped = 0;
    for (; nStepped < nSteps; ++nStepped) {
        const double fNext = m_pTradeService->StepTickPrice(d.m_strProdID, d.m_strProdID2, bUp, fPrice);
        const double fPrev = fPrice;
        fPrice = fNext;
        // The end of the tick table: further steps would not move the price.
        if (m_pTradeService->PriceEqual(fPrev, fNext) != 0) break;
    }
    if (nStepped == kMaxChaseTicks && nSpread > kMaxChaseTicks)
        WriteTaskLine(2, " CduVovidOvir_Pelk_POVCheckPrice::GetOrderPrice - chase of %lld ticks ends after %d", nSpread,
                      kMaxChaseTicks);
    return fPrice;
}

int CduVovidOvir_Pelk_POVCheckPrice::TradeVolDivide(CString strTriggerID, double fBasePrice) {
    return RunHostCall<HostCall::TaskTradeVolDivide>(0, [&] { return DoTradeVolDivide(strTriggerID, fBasePrice); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoTradeVolDivide(const CString& strTriggerID, double fBasePrice) {
    if (Settings() == nullptr) return 0;
    if (m_lots.m_nSliceDue > 0 && ParamCopies().IsStepZeroText())
        return 0;  // a broken setting: refused rather than sliced
    // In confirmation mode the orders wait for the user's answer; sent
    // directly, they are due from now. One price for all: the orders of one
    // trigger share the base price, and a chase is stepped once.
    const INT64 tSend = IsDirectMode() ? pov::Time64() : kAwaitingAnswer;
    bool bPriced = false;
    double fPrice = 0.0;
    int nMade = 0;
    for (int nStep = 0; nStep < m_lots.m_nSliceDue; ++nStep) {
        const int nTotal = TotalLots();
        const int nSlice = SliceLots(nTotal);
        if (m_lots.m_nLotsDispatched >= nTotal) break;
        if (nSlice < 1) {
            LogNoSlice("TradeVolDivide");
            break;
        }
        if (nMade == kMaxOrdersPerTrigger) {
            // Steps beyond the bound are dropped: the order can only fall
            // short, never run over.
            WriteTaskLine(
                2, " CduVovidOvir_Pelk_POVCheckPrice::TradeVolDivide - %d steps, orders made for the first %d only",
                m_lots.m_nSliceDue, kMaxOrdersPerTrigger);
            break;
        }
        const int nQty = pov_task::NextOrderLots(m_lots, nSlice, nTotal);
        if (!bPriced) {
            fPrice = DoGetOrderPrice(fBasePrice);
            bPriced = true;
        }
        // Lots count as put into orders only once their order is pending. An
        // order that cannot be made (memory) ends the trigger with the orders
        // made so far: the steps after it are dropped.
        CVoreviOrder* pOrder = m_sources.NewOrderWithSettingTexts(strTriggerID);
        bool bKept = false;
        int nFilled = 1;
        if (pOrder != nullptr) {
            try {
                pOrder->m_tSendTime = tSend;
                pOrder->m_nQty = nQty;
                nFilled = FillOrderFields(pOrder, fPrice);
                if (nFilled != 0) {
                    m_arrOrder.Add(pOrder);
                    bKept = true;
                }
            } catch (...) {
            }
        }
        if (!bKept) {
            DeleteOrder(pOrder);
            if (nFilled == 0) return 0;  // the error-order state refuses the fill
            try {
                WriteTaskLine(
                    2, " CduVovidOvir_Pelk_POVCheckPrice::TradeVolDivide - no memory for an order: steps dropped");
            } catch (...) {
            }
            break;
        }
        m_lots.m_nLotsDispatched += nQty;
        ++nMade;
    }
    m_lots.m_nSliceDue = 0;
    return 1;
}

bool CduVovidOvir_Pelk_POVCheckPrice::IsDue(const CVoreviOrder* pOrder, long long nMoment) {
    // Due when released and its local moment is not later than the given one,
    // date and time of day taken together, so an order made just before
    // midnight is due just after it.
    return pOrder->m_tSendTime != kAwaitingAnswer && pOrder->m_tSendTime != kAwaitingOffer &&
           LocalMomentOf(pOrder->m_tSendTime) <= nMoment;
}

bool CduVovidOvir_Pelk_POVCheckPrice::NothingLeft(int nTotalLots) const {
    return m_arrOrder.IsEmpty() && m_lots.m_nLotsDispatched >= nTotalLots;
}

int CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) {
    return RunHostCall<HostCall::TaskCheckSendOrder>(0, [&] { return DoCheckSendOrder(nDate, nTime, pSent, pFlag2); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoCheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) {
    WriteTaskPieces(1, [](CTextSink& line) {
        line.PutText(" CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Start check sned order");
    });
    if (Settings() == nullptr) return 0;
    TaskStatus& status = m_status;
    if (pSent) *pSent = 0;
    // A stopped task hands nothing over, however often it is asked: what is
    // due goes at its start. An error order has nothing to hand over and
    // stays one.
    if (status.m_nState == TASK_STOPPED || status.m_nState == TASK_ERROR_ORDER) {
        if (pFlag2) *pFlag2 = 1;
        return 1;
    }
    // Without an order panel nothing can reach the host: the orders stay
    // pending and nothing is counted as sent.
    if (m_pOrderPanel != nullptr) {
        const long long nNow = static_cast<long long>(nDate) * 1000000 + nTime;
        INT_PTR nDue = 0;
        for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
            if (IsDue(m_arrOrder.GetData()[i], nNow)) ++nDue;
        if (nDue > 0) {
            // All or nothing: the batch, the positions it came from and the
            // log line are made first. If any of them cannot be made, nothing
            // is counted or deleted and the orders wait for the next call.
            IdaTradeLog* pLog = Log();
            CVoreviOrderArray batch;
            std::vector<INT_PTR> arrDue;
            CString strLine;
            try {
                batch.SetSize(nDue);
                arrDue.reserve(static_cast<size_t>(nDue));
                for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
                    CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
                    if (!IsDue(pOrder, nNow)) continue;
                    batch.GetData()[arrDue.size()] = pOrder;
                    arrDue.push_back(i);
                }
                if (pLog != nullptr)
                    strLine = TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Send order count %d",
                                       static_cast<int>(nDue));
            } catch (...) {
                try {
                    WriteTaskLine(2,
                                  " CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder - no memory for a batch of %d "
                                  "orders: they stay pending",
                                  static_cast<int>(nDue));
                } catch (...) {
                }
                if (pFlag2) *pFlag2 = 1;
                return 1;  // the state keeps its sending flag: the host asks again
            }
            if (pLog != nullptr) pLog->Write(1, strLine);
            // The units the panel receives, at the lot unit of the moment.
            const long long nUnit = std::max(LotUnit(), 1);
            // From here nothing allocates: what is handed over is counted and
            // deleted, exactly that.
            for (INT_PTR nPos : arrDue) {
                const int nQty = m_arrOrder.GetData()[nPos]->m_nQty;
                status.m_nSentCount = SaturatingAdd(status.m_nSentCount, 1);
                status.m_nSentQty = SaturatingAdd(status.m_nSentQty, nQty);
                m_lots.m_nHandedOrders = SaturatingAdd(m_lots.m_nHandedOrders, 1);
                if (m_lots.m_nSentUnits <= LLONG_MAX - nQty * nUnit) m_lots.m_nSentUnits += nQty * nUnit;
            }
            if (pSent) *pSent = 1;
            struct CDeleteHanded {
                CduVovidOvir_Pelk_POVCheckPrice& task;
                const std::vector<INT_PTR>& arrDue;
                ~CDeleteHanded() {
                    // The host has copied what it needs: the handed-over orders
                    // go, in one pass that keeps the rest in their order.
                    size_t nNextDue = 0;
                    INT_PTR nPos = 0;
                    task.m_arrOrder.RetainIf([&](CVoreviOrder* pOrder) {
                        const bool bDue = nNextDue < arrDue.size() && arrDue[nNextDue] == nPos;
                        ++nPos;
                        if (!bDue) return true;
                        ++nNextDue;
                        DeleteOrder(pOrder);
                        return false;
                    });
                }
            } deleteHanded{*this, arrDue};
            m_pOrderPanel->SubmitOrders(&batch);
        }
    }
    const int nTotal = TotalLots();
    if (pFlag2) *pFlag2 = 1;
    // Complete when every lot is sent, or when every lot is in orders and none
    // is left (the rest was refused): nothing can be ordered or sent any more.
    if (status.m_nSentQty >= nTotal || NothingLeft(nTotal)) {
        status.m_nPrevState = status.m_nState;
        status.m_nState = TASK_COMPLETED;
    } else if (AnyAwaiting()) {
        // A prompt still waits for its answer: the row says so. With every
        // lot in orders there is nothing more to watch for.
        int nState = TASK_WATCHING | TASK_CONFIRMING;
        if (m_lots.m_nLotsDispatched >= nTotal) nState &= ~TASK_WATCHING;
        status.m_nPrevState = nState;
        status.m_nState = nState;
    } else {
        status.m_nPrevState = TASK_WATCHING;
        status.m_nState = TASK_WATCHING;
    }
    return 1;
}

bool CduVovidOvir_Pelk_POVCheckPrice::AnyAwaiting() const {
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i)
        if (IsAwaiting(m_arrOrder.GetData()[i])) return true;
    return false;
}

void CduVovidOvir_Pelk_POVCheckPrice::EndOrder(int nTotalLots) {
    m_lots.m_bEnded = true;
    if (m_lots.m_nLotsDispatched >= nTotalLots) return;
    m_lots.m_nWrittenOff = SaturatingAdd(m_lots.m_nWrittenOff, nTotalLots - m_lots.m_nLotsDispatched);
    m_lots.m_nLotsDispatched = nTotalLots;
}

int CduVovidOvir_Pelk_POVCheckPrice::CancelOrder(CString& strTriggerID) {
    return RunHostCall<HostCall::TaskCancelOrder>(0, [&] { return DoCancelOrder(strTriggerID); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoCancelOrder(const CString& strTriggerID) {
    WriteTaskLine(1, " CduVovidOvir_Pelk_POVCheckPrice::CancelOrder");
    if (m_arrOrder.IsEmpty()) return 0;
    // The cancelled lots are written off: no trigger orders them again, in
    // this run or after a restart.
    int nCancelled = 0;
    m_arrOrder.RetainIf([&](CVoreviOrder* pOrder) {
        if (!IsSelected(pOrder, strTriggerID)) return true;
        nCancelled = SaturatingAdd(nCancelled, pOrder->m_nQty);
        DeleteOrder(pOrder);
        return false;
    });
    m_lots.m_nWrittenOff = SaturatingAdd(m_lots.m_nWrittenOff, nCancelled);
    if (m_arrOrder.IsEmpty() && m_status.m_nState != TASK_ERROR_ORDER) {
        // Nothing left pending: the order has ended, and stays ended.
        EndOrder(TotalLots());
        // A stopped task stays stopped; its start finds the order ended.
        if (m_status.m_nState == TASK_STOPPED) {
            m_status.m_nPrevState = TASK_COMPLETED;
        } else {
            m_status.m_nPrevState = m_status.m_nState;
            m_status.m_nState = TASK_COMPLETED;
        }
    }
    return 1;
}

int CduVovidOvir_Pelk_POVCheckPrice::ReleaseOrders(CString& strTriggerID) {
    return RunHostCall<HostCall::TaskReleaseOrders>(0, [&] { return DoReleaseOrders(strTriggerID); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoReleaseOrders(const CString& strTriggerID) {
    if (m_arrOrder.IsEmpty() || Settings() == nullptr) return 0;
    if (ReleaseSelected(strTriggerID, false)) {
        // A stopped task stays stopped: the answer takes effect at its start,
        // which brings back the sending state.
        if (m_status.m_nState == TASK_STOPPED)
            m_status.m_nPrevState = TASK_SENDING;
        else
            m_status.m_nState = TASK_SENDING;
    }
    return 1;
}

bool CduVovidOvir_Pelk_POVCheckPrice::ReleaseSelected(const CString& strTriggerID, bool bOffered) {
    if (Settings() == nullptr) return false;
    INT64 t = pov::Time64();
    bool bAny = false;
    for (INT_PTR i = 0; i < m_arrOrder.GetSize(); ++i) {
        CVoreviOrder* pOrder = m_arrOrder.GetData()[i];
        if (!IsSelected(pOrder, strTriggerID)) continue;
        if (bOffered && pOrder->m_tSendTime == kAwaitingOffer) continue;
        pOrder->m_tSendTime = t;
        t += Settings()->m_nInterval;
        bAny = true;
    }
    return bAny;
}
