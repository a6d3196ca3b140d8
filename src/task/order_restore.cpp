// Rebuilding the pending orders and the progress of a task from the items of
// its status section (sent count, a time, then lots and price of each pending
// order), so that a restarted host goes on where the task stood.
#include <algorithm>
#include <new>

#include "task/pov_task.h"
#include "task/task_boundary.h"
#include "task/task_numbers.h"

using pov_task::ClampInt;
using pov_task::Guarded;
using pov_task::ReadDecimalInt;
using pov_task::ReadDecimalNumber;

int CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders(CStringArray* pItems) {
    return Guarded(0, [&] { return DoRestoreOrders(pItems); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoRestoreOrders(const CStringArray* pItems) {
    if (pItems == nullptr || m_pStatus == nullptr || m_pTradeData == nullptr) return 0;
    const INT_PTR nItems = pItems->GetSize();
    if (nItems < 2) return 0;
    DoClearOrders();
    TaskStatus& status = *m_pStatus;
    status.m_nSentCount = ReadDecimalInt(pItems->GetAt(0));

    // The section keeps only the count of sent orders. A split order sends
    // orders of the split size; a POV order sends whole slices, all but the
    // last, which takes what was left. Either way the lots sent never pass
    // the total, so a restart can never send the order a second time.
    const int nUnit = LotUnit();
    const int nTotal = TotalLotsOf(nUnit);
    long long nSent = 0;
    if (m_pTradeData->m_nVolDivide == 0)
        nSent = static_cast<long long>(status.m_nSentCount) * SliceLots(nTotal);
    else if (nUnit >= 1)
        nSent = static_cast<long long>(m_pTradeData->m_nVolDivide / nUnit) * status.m_nSentCount;
    const int nTotalCap = std::max(nTotal, 0);
    status.m_nSentQty = ClampInt(nSent, 0, nTotalCap);
    m_nLotsDispatched = status.m_nSentQty;

    INT64 t = pov::Time64();
    // Item 1, the time, is written for the host's eyes only.
    for (INT_PTR i = 2; i < nItems - 1; i += 2) {
        int nQty = ReadDecimalInt(pItems->GetAt(i));
        // A damaged or hand-edited section must not order more than is left:
        // empty or negative orders go, the one that would pass the total is
        // cut to what is left, and those after it go.
        const int nLeft = nTotalCap - m_nLotsDispatched;
        if (nQty < 1 || nLeft < 1) {
            if (IdaTradeLog* pLog = Log()) {
                CString strLine;
                strLine.Format(
                    " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, %d lots left", nQty,
                    nLeft < 0 ? 0 : nLeft);
                pLog->Write(2, TaskIdText() + strLine);
            }
            continue;
        }
        if (nQty > nLeft) {
            if (IdaTradeLog* pLog = Log()) {
                CString strLine;
                strLine.Format(" CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots cut to %d lots left",
                               nQty, nLeft);
                pLog->Write(2, TaskIdText() + strLine);
            }
            nQty = nLeft;
        }
        CVoreviOrder* pOrder = new (std::nothrow) CVoreviOrder();
        if (pOrder == nullptr) return 0;
        try {
            pOrder->m_tSendTime = t;
            t += m_pTradeData->m_nInterval;
            pOrder->m_nQty = nQty;
            if (DoFillOrder(pOrder, 0.0) == 0) {
                DeleteOrder(pOrder);
                return 0;
            }
            pOrder->m_fPrice = ReadDecimalNumber(pItems->GetAt(i + 1));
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
        status.m_nState |= TASK_SENDING;
    } else {
        status.m_nState = status.m_nSentQty >= nTotal ? TASK_COMPLETED : TASK_WATCHING;
    }
    return 1;
}
