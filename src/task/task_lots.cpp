// Lots: the order's total and its slice, in the product's lots.
#include <climits>
#include <cmath>

#include "params/param_string.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

using pov_task::FloorToInt;

int CduVovidOvir_Pelk_POVCheckPrice::LotUnit() const {
    // Asked afresh at every use: the host may change its contract data.
    IdaContractInfo* pInfo = m_pTradeService ? m_pTradeService->GetContractInfo() : nullptr;
    if (pInfo == nullptr || Settings() == nullptr) return 1;
    // The host takes the product's text by value and reads it: lent, not
    // copied on the heap at every use.
    CLentText product(Settings()->m_strProdID);
    return pInfo->GetLotUnit(Settings()->m_eType, Settings()->m_eTT, product.Text());
}

int CduVovidOvir_Pelk_POVCheckPrice::TotalLots() const { return TotalLotsOf(LotUnit()); }

int CduVovidOvir_Pelk_POVCheckPrice::TotalLotsOf(int nUnit) const {
    if (Settings() == nullptr) return 0;
    if (nUnit < 1) {
        // A unit of 0 or less cannot divide the quantity: nothing is ever ordered.
        WriteTaskLine(2, " CduVovidOvir_Pelk_POVCheckPrice::TotalLots - lot unit %d is not usable, total 0 lots",
                      nUnit);
        return 0;
    }
    return Settings()->m_nVol / nUnit;
}

int CduVovidOvir_Pelk_POVCheckPrice::SliceLots(int nTotalLots) const {
    // X % of N lots, whole lots only; less than one lot is one lot. A step or
    // percentage that is no finite number sizes nothing (0): a damaged F03 or
    // F04 must not send the whole order at once. Finite values whose slice
    // does not fit an int make the slice the whole order.
    const CRecordCopies& copies = ParamCopies();
    if (!std::isfinite(copies.Step()) || !std::isfinite(copies.Percent())) return 0;
    const double fSlice = copies.Slice();  // N x X / 100
    int nSlice = 0;
    if (!FloorToInt(fSlice, nSlice)) nSlice = fSlice < 0.0 ? 1 : nTotalLots;
    return nSlice < 1 ? 1 : nSlice;
}

int CduVovidOvir_Pelk_POVCheckPrice::ShownSliceLots(int nTotalLots) const {
    // floor(N x X / 100) as the panel computes it, 0 included; where that
    // does not fit an int, the slice that is used.
    const CRecordCopies& copies = ParamCopies();
    if (!std::isfinite(copies.Step()) || !std::isfinite(copies.Percent())) return 0;
    int nShown = 0;
    if (FloorToInt(copies.Slice(), nShown)) return nShown;
    return SliceLots(nTotalLots);
}

void CduVovidOvir_Pelk_POVCheckPrice::LogNoSlice(const char* pszWhere) const {
    // The texts as the parameter string carries them.
    WriteTaskLine(2, " CduVovidOvir_Pelk_POVCheckPrice::%s - step %s x %s %% is no number of lots: no order", pszWhere,
                  ParamAt(PARAM_FIELD_STEP).GetString(), ParamAt(PARAM_FIELD_PERCENT).GetString());
}

const CString& CduVovidOvir_Pelk_POVCheckPrice::ParamAt(int nIndex) const {
    static const CString s_strNone;
    const CStringArray& arrParam = m_sources.Params();
    return nIndex >= 0 && nIndex < arrParam.GetSize() ? arrParam.GetAt(nIndex) : s_strNone;
}

int pov_task::LotsOfUnits(long long nUnits, int nUnit, int nCap) noexcept {
    if (nUnits <= 0 || nCap <= 0) return 0;
    if (nUnit < 1) return nCap;
    const long long nLots = nUnits / nUnit + (nUnits % nUnit != 0 ? 1 : 0);
    return nLots > nCap ? nCap : static_cast<int>(nLots);
}
