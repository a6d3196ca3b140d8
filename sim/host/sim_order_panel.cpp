/*
 * Stands in for the host's order panel. SubmitOrders counts each call, lets the hook see the live
 * orders, then stores value copies as one batch, which AllOrders joins in arrival order.
 */
#include "sim/host/sim_order_panel.h"

#include "host/order_fields.h"

CSimOrderPanel::CSimOrderPanel() {
    for (COLORREF& color : m_arrColors) color = RGB(0, 0, 0);
    m_arrColors[SIM_COLOR_PANEL_BACKGROUND] = RGB(212, 208, 200);
}

COLORREF CSimOrderPanel::GetColor(int nIndex) {
    ++m_nColorCalls;
    return nIndex >= 0 && nIndex < SIM_COLOR_COUNT ? m_arrColors[nIndex] : RGB(0, 0, 0);
}

void CSimOrderPanel::SetColor(int nIndex, COLORREF color) {
    if (nIndex >= 0 && nIndex < SIM_COLOR_COUNT) m_arrColors[nIndex] = color;
}

SimSubmittedOrder CSimOrderPanel::CopyOf(const CVoreviOrder& order) {
    SimSubmittedOrder copy;
// Expands to one assignment per listed field, so each listed name must exist in both structures;
// bNull keeps its default, false.
#define POV_COPY_ORDER_FIELD(field) copy.field = order.field;
    POV_ORDER_FIELDS(POV_COPY_ORDER_FIELD)
#undef POV_COPY_ORDER_FIELD
    return copy;
}

void CSimOrderPanel::SubmitOrders(CVoreviOrderArray* pOrders) {
    ++m_nSubmitCalls;
    if (pOrders == nullptr) return;
    // The hook runs before the count and the copies, so changes it makes to the array show in
    // both.
    if (m_fnSubmitHook) m_fnSubmitHook(pOrders);
    m_nReceivedOrders += pOrders->GetSize();
    if (!m_bKeep) return;
    SimOrderBatch batch;
    batch.reserve(static_cast<size_t>(pOrders->GetSize()));
    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
        const CVoreviOrder* pOrder = pOrders->GetAt(i);
        // A null entry keeps its place: two orders and a null give a batch of three.
        if (pOrder == nullptr) {
            SimSubmittedOrder none;
            none.bNull = true;
            batch.push_back(none);
        } else {
            batch.push_back(CopyOf(*pOrder));
        }
    }
    m_batches.push_back(std::move(batch));
}

std::vector<SimSubmittedOrder> CSimOrderPanel::AllOrders() const {
    std::vector<SimSubmittedOrder> all;
    for (const SimOrderBatch& batch : m_batches) all.insert(all.end(), batch.begin(), batch.end());
    return all;
}

// Colours, the hook and the keep setting survive.
void CSimOrderPanel::Clear() {
    m_batches.clear();
    m_nSubmitCalls = 0;
    m_nColorCalls = 0;
    m_nReceivedOrders = 0;
}
