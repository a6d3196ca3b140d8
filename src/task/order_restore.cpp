// Rebuilding the pending orders and the progress of a task from the items of
// its status section (sent count, a time, lots and price of each pending
// order, and the record of what reached the panel), so that a restarted host
// goes on where the task stood.
#include <algorithm>
#include <cmath>
#include <new>

#include "plugin/host_boundary.h"
#include "task/pov_task.h"
#include "task/status_section.h"
#include "task/task_numbers.h"

using pov_task::ClampInt;
using pov_task::LotsOfUnits;
using pov_task::ReadDecimalInt;
using pov_task::ReadDecimalNumber;

int CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders(CStringArray* pItems) {
    return RunHostCall<HostCall::TaskRestoreOrders>(0, [&] { return DoRestoreOrders(pItems); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoRestoreOrders(const CStringArray* pItems) {
    if (pItems == nullptr) return 0;
    return RestoreFromItems(*pItems) == RestoreResult::Restored ? 1 : 0;
}

bool CduVovidOvir_Pelk_POVCheckPrice::TickTableHasPrice(double fPrice) {
    // A price is on the product's table when a tick up from it and a tick
    // down again come back to it: a table that ends above it moves the price
    // up to its own lowest one instead.
    if (m_pTradeService == nullptr || Settings() == nullptr) return false;
    const TradeData& d = *Settings();
    const double fUp = m_pTradeService->StepTickPrice(d.m_strProdID, d.m_strProdID2, 1, fPrice);
    if (!(fUp > fPrice) || m_pTradeService->PriceEqual(fUp, fPrice) != 0) return false;
    const double fBack = m_pTradeService->StepTickPrice(d.m_strProdID, d.m_strProdID2, 0, fUp);
    return m_pTradeService->PriceEqual(fBack, fPrice) != 0;
}

namespace {

// A price of 0 or below, or one the section writes as 0 ("%.4f"): the next
// rebuild reads it so.
bool IsZeroOrBelowAsWritten(double fPrice) { return fPrice < 0.00005; }

}  // namespace

CduVovidOvir_Pelk_POVCheckPrice::RestoreResult CduVovidOvir_Pelk_POVCheckPrice::RestoreFromItems(
    const CStringArray& arrItems) {
    if (Settings() == nullptr) return RestoreResult::Refused;
    const INT_PTR nItems = arrItems.GetSize();
    // What a task has handed over, and what it has taken back from a string
    // already, no later string takes below that: a task that counts any
    // progress is not rebuilt.
    if (HasProgress()) {
        WriteTaskLine(2,
                      " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - the task has %d orders (%d lots) sent and %d "
                      "lots written off: it is not rebuilt",
                      m_status.m_nSentCount, m_status.m_nSentQty, m_lots.m_nWrittenOff);
        return RestoreResult::Live;
    }
    if (nItems < 2) return RestoreResult::Refused;
    // What went out must be read without doubt: a damaged count or record
    // would read as less sent than was, and the rest sent again.
    int nCount = 0;
    bool bRecord = false;
    if (!pov_task::ReadSentCount(arrItems.GetAt(0), nCount, bRecord)) return RestoreResult::Damaged;
    // The count says whether the record follows: a section cut before it, on
    // a comma too, is cut.
    CStatusRecord record;
    INT_PTR nPairsEnd = nItems;
    if (bRecord) {
        if ((nItems - 2) % 2 != 1 || !pov_task::ReadStatusRecord(arrItems.GetAt(nItems - 1), record))
            return RestoreResult::Damaged;
        nPairsEnd = nItems - 1;
        if (record.strAnswers.GetLength() != (nPairsEnd - 2) / 2) return RestoreResult::Damaged;
    }
    for (INT_PTR i = 2; i < nPairsEnd; ++i)
        if (pov_task::IsRecordItem(arrItems.GetAt(i))) return RestoreResult::Damaged;

    DoClearOrders();
    m_bOfferDue = false;
    TaskStatus& status = m_status;
    status.m_nSentCount = nCount;

    const int nUnit = LotUnit();
    const int nTotal = TotalLotsOf(nUnit);
    const int nTotalCap = std::max(nTotal, 0);
    const int nSlice = SliceLots(nTotal);
    int nSentLots = 0;
    int nWrittenOff = 0;
    if (bRecord) {
        // The units that reached the panel, and those written off, in the
        // lots of this run's unit: rounded up, so that the rest never grows.
        nSentLots = LotsOfUnits(record.nSentUnits, nUnit, nTotalCap);
        nWrittenOff = LotsOfUnits(record.nWrittenOffUnits, nUnit, nTotalCap - nSentLots);
        m_lots.m_nSentUnits = record.nSentUnits;
        // Every unit of the order sent or written off: it had ended.
        m_lots.m_bEnded =
            record.nSentUnits + record.nWrittenOffUnits >= Settings()->m_nVol && record.nSentUnits < Settings()->m_nVol;
    } else {
        // A section without the record keeps only the count of sent orders.
        // A split order sends orders of the split size; a POV order sends
        // orders of at most one slice (the rebuilt ones below are cut to it as
        // well), so the count times the slice is never less than what went
        // out while the settings stay as they were. Without a slice (no
        // finite N or X) nothing is ordered again once anything was sent.
        long long nSent = 0;
        if (Settings()->m_nVolDivide == 0)
            nSent = nSlice > 0 ? static_cast<long long>(nCount) * nSlice : (nCount > 0 ? nTotalCap : 0);
        else if (nUnit >= 1)
            nSent = static_cast<long long>(Settings()->m_nVolDivide / nUnit) * nCount;
        nSentLots = ClampInt(nSent, 0, nTotalCap);
        m_lots.m_nSentUnits = static_cast<long long>(nSentLots) * std::max(nUnit, 0);
    }
    status.m_nSentQty = nSentLots;
    m_lots.m_nWrittenOff = nWrittenOff;
    m_lots.m_nLotsDispatched = nSentLots + nWrittenOff;
    if (nSlice < 1 && nPairsEnd > 3) LogNoSlice("RestoreOrders");

    // Sent directly, the rebuilt orders are due from now; a task that confirms
    // first offers them to the user again before any goes out, unless the
    // record says the user already said yes to them.
    const bool bDirect = IsDirectMode();
    INT64 t = pov::Time64();
    bool bAnyDue = false;
    bool bAnyOffered = false;
    // Item 1, the time, is written for the host's eyes only.
    for (INT_PTR i = 2; i + 1 < nPairsEnd && nSlice > 0; i += 2) {
        int nQty = ReadDecimalInt(arrItems.GetAt(i));
        // Lots of another lot unit are the same units in this one's lots,
        // rounded down.
        if (bRecord && record.nLotUnit != nUnit && nUnit >= 1 && nQty > 0)
            nQty = ClampInt(static_cast<long long>(nQty) * record.nLotUnit / nUnit, 0, INT_MAX);
        const double fPrice = ReadDecimalNumber(arrItems.GetAt(i + 1));
        // A damaged or hand-edited section must not order more than is left:
        // empty or negative orders go, and so do orders at a price that is no
        // finite number, or at a limit of 0 or below where the product has no
        // such price (a market order in effect); an order is cut to one slice and
        // to what is left, and those after the total go.
        const int nLeft = pov_task::LotsLeft(m_lots, nTotalCap);
        if (nQty < 1 || nLeft < 1) {
            WriteTaskLine(2, " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, %d lots left",
                          nQty, nLeft);
            continue;
        }
        if (!std::isfinite(fPrice)) {
            WriteTaskLine(2,
                          " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, price %s is "
                          "no number",
                          nQty, arrItems.GetAt(i + 1).GetString());
            continue;
        }
        // (Only a limit or chase order goes at its number; the other price
        // kinds, a market order's included, name their price themselves.)
        if (IsZeroOrBelowAsWritten(fPrice) && Settings()->m_ePT == 0 && !TickTableHasPrice(fPrice)) {
            WriteTaskLine(2,
                          " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots dropped, price %s is "
                          "not on the tick table",
                          nQty, arrItems.GetAt(i + 1).GetString());
            continue;
        }
        const int nCut = pov_task::RebuiltOrderLots(m_lots, nQty, nSlice, nTotalCap);
        if (nCut < nQty) {
            WriteTaskLine(2,
                          " CduVovidOvir_Pelk_POVCheckPrice::RestoreOrders - order of %d lots cut to %d (slice %d, %d "
                          "lots left)",
                          nQty, nCut, nSlice, nLeft);
            nQty = nCut;
        }
        const bool bAnswered = bRecord ? record.strAnswers[static_cast<int>((i - 2) / 2)] == 'y' : false;
        const bool bDue = bDirect || bAnswered;
        CVoreviOrder* pOrder = new (std::nothrow) CVoreviOrder();
        if (pOrder == nullptr) return RestoreResult::Refused;
        try {
            if (bDue) {
                pOrder->m_tSendTime = t;
                t += Settings()->m_nInterval;
            } else {
                pOrder->m_tSendTime = kAwaitingOffer;
            }
            pOrder->m_nQty = nQty;
            // The price is the stored one, not a chase from anywhere.
            if (FillOrderAt(pOrder, fPrice) == 0) {
                DeleteOrder(pOrder);
                return RestoreResult::Refused;
            }
            m_arrOrder.Add(pOrder);
        } catch (...) {
            DeleteOrder(pOrder);
            throw;
        }
        m_lots.m_nLotsDispatched += nQty;
        (bDue ? bAnyDue : bAnyOffered) = true;
    }

    m_bParamRefused = false;
    status.m_nPrevState = status.m_nState;
    if (!m_arrOrder.IsEmpty()) {
        status.m_strNextQty.Format("%d", m_arrOrder.GetAt(0)->m_nQty);
        if (bAnyDue) status.m_nState |= TASK_SENDING;
        if (bAnyOffered) {
            status.m_nState |= TASK_CONFIRMING;
            m_bOfferDue = true;
        }
    } else {
        status.m_nState = status.m_nSentQty >= nTotal || NothingLeft(nTotal) ? TASK_COMPLETED : TASK_WATCHING;
    }
    return RestoreResult::Restored;
}
