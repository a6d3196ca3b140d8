// Rebuilding the pending orders and the progress of a task from the items of
// its status section (sent count, a time, then lots and price of each pending
// order), so that a restarted host goes on where the task stood.
#include <algorithm>
#include <cmath>
#include <new>

#include "plugin/host_boundary.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

using pov_task::ClampInt;
using pov_task::ReadDecimalInt;
using pov_task::ReadDecimalNumber;

int CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders(CStringArray* pItems) {
    return RunHostCall<HostCall::TaskRestoreOrders>(0, [&] { return DoRestoreOrders(pItems); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoRestoreOrders(const CStringArray* pItems) {
    if (pItems == nullptr || m_pTradeData == nullptr) return 0;
    const INT_PTR nItems = pItems->GetSize();
    if (nItems < 2) return 0;
    DoClearOrders();
    m_bOfferDue = false;
    TaskStatus& status = m_status;
    // A count below 0 is damage: no order went out.
    const int nCount = ReadDecimalInt(pItems->GetAt(0));
    status.m_nSentCount = nCount > 0 ? nCount : 0;

    // The section keeps only the count of sent orders. A split order sends
    // orders of the split size; a POV order sends orders of at most one slice
    // (the rebuilt ones below are cut to it as well), so the count times the
    // slice is never less than what went out, and no restart, however often,
    // sends a lot twice. Without a slice (no finite N or X) nothing is ordered
    // again once anything was sent.
    const int nUnit = LotUnit();
    const int nTotal = TotalLotsOf(nUnit);
    const int nTotalCap = std::max(nTotal, 0);
    const int nSlice = SliceLots(nTotal);
    long long nSent = 0;
    if (m_pTradeData->m_nVolDivide == 0)
        nSent = nSlice > 0 ? static_cast<long long>(status.m_nSentCount) * nSlice
                           : (status.m_nSentCount > 0 ? nTotalCap : 0);
    else if (nUnit >= 1)
        nSent = static_cast<long long>(m_pTradeData->m_nVolDivide / nUnit) * status.m_nSentCount;
    status.m_nSentQty = ClampInt(nSent, 0, nTotalCap);
    m_nLotsDispatched = status.m_nSentQty;
    if (nSlice < 1 && nItems > 3) LogNoSlice("RestoreOrders");

    // Sent directly, the rebuilt orders are due from now; a task that confirms
    // first offers them to the user again before any goes out.
    const bool bDirect = IsDirectMode();
    INT64 t = pov::Time64();
    // Item 1, the time, is written for the host's eyes only.
    for (INT_PTR i = 2; i < nItems - 1 && nSlice > 0; i += 2) {
        int nQty = ReadDecimalInt(pItems->GetAt(i));
        const double fPrice = ReadDecimalNumber(pItems->GetAt(i + 1));
        // A damaged or hand-edited section must not order more than is left:
        // empty or negative orders go, and so do orders at a price that is no
        // finite number; an order is cut to one slice and to what is left, and
        // those after the total go.
        const int nLeft = nTotalCap - m_nLotsDispatched;
        const bool bNoPrice = !std::isfinite(fPrice);
        if (nQty < 1 || nLeft < 1 || bNoPrice) {
            if (nQty < 1 || nLeft < 1)
                WriteTaskLine(
                    2, " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, %d lots left", nQty,
                    nLeft < 0 ? 0 : nLeft);
            else
                WriteTaskLine(2,
                              " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, price %s is "
                              "no number",
                              nQty, pItems->GetAt(i + 1).GetString());
            continue;
        }
        const int nCut = std::min(nQty, std::min(nSlice, nLeft));
        if (nCut < nQty) {
            WriteTaskLine(2,
                          " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots cut to %d (slice %d, %d "
                          "lots left)",
                          nQty, nCut, nSlice, nLeft);
            nQty = nCut;
        }
        CVoreviOrder* pOrder = new (std::nothrow) CVoreviOrder();
        if (pOrder == nullptr) return 0;
        try {
            pOrder->m_tSendTime = bDirect ? t : kAwaitingOffer;
            t += m_pTradeData->m_nInterval;
            pOrder->m_nQty = nQty;
            // The price is the stored one, not a chase from anywhere.
            if (FillOrderAt(pOrder, fPrice) == 0) {
                DeleteOrder(pOrder);
                return 0;
            }
            m_arrOrder.Add(pOrder);
        } catch (...) {
            DeleteOrder(pOrder);
            throw;
        }
        m_nLotsDispatched += nQty;
    }

    status.m_nPrevState = status.m_nState;
    if (!m_arrOrder.IsEmpty()) {
        status.m_strNextQty.Format("%d", m_arrOrder.GetAt(0)->m_nQty);
        if (bDirect) {
            status.m_nState |= TASK_SENDING;
        } else {
            status.m_nState |= TASK_CONFIRMING;
            m_bOfferDue = true;
        }
    } else {
        status.m_nState = status.m_nSentQty >= nTotal ? TASK_COMPLETED : TASK_WATCHING;
    }
    return 1;
}
