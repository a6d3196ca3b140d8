// The task's lots in one place: the trigger's base and the steps it found,
// the lots put into orders and where they went. Plain data: the task's host
// operations are its only writers.
//
// What always holds (lots as the host's lot unit of the moment makes them):
// - every lot put into an order is in exactly one of three places: handed to
//   the host (the status record's sent lots), pending, or written off (its
//   order was refused or cancelled, or the order ended before it was made):
//       m_nLotsDispatched == sent lots + pending lots + m_nWrittenOff;
// - m_nLotsDispatched only grows while the task lives, and a trigger makes
//   no order once it has reached the order's total;
// - a cancel that leaves nothing pending ends the order: the lots never made
//   are written off, m_nLotsDispatched is the total and nothing more is made;
//   its record writes off every unit not sent, the odd ones a lot unit
//   leaves over included, so that no other lot unit makes any of them lots;
// - m_nSentUnits is what reached the host's order panel, in the product's
//   units, each order at the lot unit it was handed over with; it never
//   falls while the task lives, and neither do the sent lots and orders;
// - m_nHandedOrders counts the orders this task object handed over itself; a
//   task that has handed over any is never rebuilt from a stored string.
// A rebuilt task starts from what its stored section says: sent units (or,
// in a section without them, the sent orders taken as whole slices) and
// written-off units, each made lots again by rounding up, so that a lot
// unit changed between runs can only make the rest smaller, never larger.
#pragma once

struct CLotAccount {
    double dMarketTotalVol = 0.0;  // the base volume the next step counts from; 0.0 = none taken
    int m_nSliceDue = 0;           // whole steps found by the last trigger, not yet made orders
    int m_nLotsDispatched = 0;     // lots put into orders: sent, pending or written off
    int m_nWrittenOff = 0;         // lots of orders refused or cancelled, and of an ended order's rest
    long long m_nSentUnits = 0;    // the product's units that reached the order panel
    int m_nHandedOrders = 0;       // orders this task object handed to the panel
    bool m_bEnded = false;         // a cancel ended the order: every unit not sent is written off
};

namespace pov_task {

// The lots not yet put into orders, 0 or more.
inline int LotsLeft(const CLotAccount& a, int nTotalLots) noexcept {
    return nTotalLots > a.m_nLotsDispatched ? nTotalLots - a.m_nLotsDispatched : 0;
}
// A trigger's next order: one slice, or what is left when that is less.
inline int NextOrderLots(const CLotAccount& a, int nSlice, int nTotalLots) noexcept {
    const int nLeft = LotsLeft(a, nTotalLots);
    return nSlice < nLeft ? nSlice : nLeft;
}
// A rebuilt order of nQty lots cut to one slice and to what is left.
inline int RebuiltOrderLots(const CLotAccount& a, int nQty, int nSlice, int nTotalLots) noexcept {
    const int nCut = NextOrderLots(a, nSlice, nTotalLots);
    return nQty < nCut ? nQty : nCut;
}

// Lots of nUnits units at a lot unit of nUnit (at least 1), rounded up and
// held within [0, nCap].
int LotsOfUnits(long long nUnits, int nUnit, int nCap) noexcept;
// Whether the account holds its first rule for the given sent and pending
// lots (tests and the fuzz target check it from outside).
inline bool AccountBalances(const CLotAccount& a, int nSentLots, long long nPendingLots) noexcept {
    return a.m_nLotsDispatched == nSentLots + nPendingLots + a.m_nWrittenOff;
}

}  // namespace pov_task
