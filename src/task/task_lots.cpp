// Lots: the order's total and its slice, in the product's lots.
#include <climits>

#include "task/pov_task.h"
#include "task/task_numbers.h"

using pov_task::FloorToInt;
using pov_task::ReadDecimalNumber;

int CduVovidOvir_Pelk_POVCheckPrice::LotUnit() const {
    // Asked afresh at every use: the host may change its contract data.
    IdaContractInfo* pInfo = m_pTradeService ? m_pTradeService->GetContractInfo() : nullptr;
    if (pInfo == nullptr || m_pTradeData == nullptr) return 1;
    return pInfo->GetLotUnit(m_pTradeData->m_eType, m_pTradeData->m_eTT, m_pTradeData->m_strProdID);
}

int CduVovidOvir_Pelk_POVCheckPrice::TotalLots() const { return TotalLotsOf(LotUnit()); }

int CduVovidOvir_Pelk_POVCheckPrice::TotalLotsOf(int nUnit) const {
    if (m_pTradeData == nullptr) return 0;
    if (nUnit < 1) {
        // A unit of 0 or less cannot divide the quantity: nothing is ever ordered.
        if (IdaTradeLog* pLog = Log()) {
            CString strLine;
            strLine.Format(" CduVovidOvir_Pelk_POVCheckPrice::TotalLots - lot unit %d is not usable, total 0 lots",
                           nUnit);
            pLog->Write(2, TaskIdText() + strLine);
        }
        return 0;
    }
    return m_pTradeData->m_nVol / nUnit;
}

int CduVovidOvir_Pelk_POVCheckPrice::SliceLots(int nTotalLots) const {
    // X % of N lots, whole lots only. A slice that is not a number or does not
    // fit an int is the whole order; less than one lot is one lot.
    const double fSlice = ReadDecimalNumber(ParamAt(3)) * ReadDecimalNumber(ParamAt(4)) / 100.0;
    int nSlice = 0;
    if (!FloorToInt(fSlice, nSlice)) {
        if (fSlice < 0.0)  // minus infinity, or below INT_MIN
            nSlice = 1;
        else
            nSlice = nTotalLots;
    }
    return nSlice < 1 ? 1 : nSlice;
}

const CString& CduVovidOvir_Pelk_POVCheckPrice::ParamAt(int nIndex) const {
    static const CString s_strNone;
    return nIndex >= 0 && nIndex < m_arrParam.GetSize() ? m_arrParam.GetAt(nIndex) : s_strNone;
}

bool CduVovidOvir_Pelk_POVCheckPrice::IsDirectMode() const { return ParamAt(2) == "1"; }
