/*
 * Stands in for the order panel by recording what it is handed. SubmitOrders counts the call, runs
 * the hook, counts the entries and then copies them into one batch, which AllOrders later joins
 * with the others in order of arrival. Colours are a separate table that GetColor reads and
 * SetColor changes.
 */
#include "sim/host/sim_order_panel.h"

CSimOrderPanel::CSimOrderPanel() {
    // The array has no initialiser of its own, so each entry is set before the background gets its
    // colour.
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
    copy.m_eType = order.m_eType;
    copy.m_eTT = order.m_eTT;
    copy.m_eBS = order.m_eBS;
    copy.m_eBS1 = order.m_eBS1;
    copy.m_eBS2 = order.m_eBS2;
    copy.m_eOT = order.m_eOT;
    copy.m_ePT = order.m_ePT;
    copy.m_eOffset = order.m_eOffset;
    copy.m_eCond = order.m_eCond;
    copy.m_strAccSSID = order.m_strAccSSID;
    copy.m_strTradeID = order.m_strTradeID;
    copy.m_strAccUI = order.m_strAccUI;
    copy.m_strTradeKEY = order.m_strTradeKEY;
    copy.m_strProdID = order.m_strProdID;
    copy.m_strProdName = order.m_strProdName;
    copy.m_strProdID2 = order.m_strProdID2;
    copy.m_strProdName2 = order.m_strProdName2;
    copy.m_nQty = order.m_nQty;
    copy.m_tSendTime = order.m_tSendTime;
    copy.m_fPrice = order.m_fPrice;
    copy.m_strTriggerID = order.m_strTriggerID;
    return copy;
}

void CSimOrderPanel::SubmitOrders(CVoreviOrderArray* pOrders) {
    ++m_nSubmitCalls;
    if (pOrders == nullptr) return;
    // Runs before the size is read, so entries the hook adds or removes are reflected in the count
    // and the copies.
    if (m_fnSubmitHook) m_fnSubmitHook(pOrders);
    m_nReceivedOrders += pOrders->GetSize();
    if (!m_bKeep) return;
    SimOrderBatch batch;
    batch.reserve(static_cast<size_t>(pOrders->GetSize()));
    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
        const CVoreviOrder* pOrder = pOrders->GetAt(i);
        if (pOrder == nullptr) {
            // A null entry keeps its place, so positions in the batch match those in the array.
            SimSubmittedOrder none;
            none.bNull = true;
            batch.push_back(none);
        } else {
            batch.push_back(CopyOf(*pOrder));
        }
    }
    // An empty array still adds an empty batch.
    m_batches.push_back(std::move(batch));
}

std::vector<SimSubmittedOrder> CSimOrderPanel::AllOrders() const {
    std::vector<SimSubmittedOrder> all;
    for (const SimOrderBatch& batch : m_batches) all.insert(all.end(), batch.begin(), batch.end());
    return all;
}

// Colours, the hook and the keep setting survive; only the records and counters are reset.
void CSimOrderPanel::Clear() {
    m_batches.clear();
    m_nSubmitCalls = 0;
    m_nColorCalls = 0;
    m_nReceivedOrders = 0;
}
