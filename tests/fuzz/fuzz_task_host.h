// A task as the host drives it, for the fuzz targets: a simulated host, the
// order settings of one of a few fixed orders, and the views of the task's
// progress that the invariants are checked on.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "sim/host/sim_host.h"
#include "support/hosted_task.h"
#include "support/sim_order.h"
#include "task/pov_task.h"

namespace pov_fuzz {

// One order the host may arm: its settings and the lot unit the host answers.
struct OrderSetup {
    const char* pszProdID;
    int eType;
    int nLotUnit;  // what GetLotUnit answers, whatever the kind
    int nVol;      // m_nVol, in the product's units
    int nVolDivide;
    int nInterval;
    int eWPT;
    int nSpread;
    int eBS;
};

// Ordinary orders first, then the ones with hostile numbers from the host.
constexpr OrderSetup kOrderSetups[] = {
    {"TXF.TF", 1, 1, 50, 0, 0, 0, 0, 'B'},
    {"2330.TW", 0, 1000, 50000, 0, 0, 0, 0, 'S'},
    {"TXF.TF", 1, 1, 7, 0, 0, 1, 3, 'B'},
    {"TXF.TF", 1, 1, 50, 0, 0, 1, -2, 'S'},
    {"TXF.TF", 1, 0, 50, 0, 0, 0, 0, 'B'},
    {"TXF.TF", 1, -3, 50, 0, 0, 0, 0, 'B'},
    {"TXF.TF", 1, 1, INT_MAX, 0, 0, 0, 0, 'B'},
    {"TXF.TF", 1, 1, 50, 7, 5, 0, 0, 'B'},
    {"TXF.TF", 1, 1, -50, 0, 0, 0, 0, 'B'},
    {"TXF.TF", 1, 1, 50, 0, -100000, 0, 0, 'B'},
    {"TXF.TF", 1, 1, INT_MAX, INT_MAX, INT_MAX, 0, 0, 'B'},
    {"2330.TW", 0, 1000, 999, 0, 0, 0, 0, 'B'},
    {"TXF.TF", 1, 1, 120, 0, 0, 0, 0, 'S'},
};
constexpr int kOrderSetupCount = static_cast<int>(sizeof(kOrderSetups) / sizeof(kOrderSetups[0]));

// The total of an order in lots, worked out from the setup alone: a lot unit
// below 1 makes it 0.
inline int TotalLotsOf(const OrderSetup& s) { return s.nLotUnit < 1 ? 0 : s.nVol / s.nLotUnit; }

// The slice of step and percentage texts as the rule defines it: X % of N in
// whole lots, at least one; the whole order where that passes an int; 0 (no
// order at all) when either reads as no finite number.
inline int SliceOf(const std::string& strStep, const std::string& strPercent, int nTotal) {
    const double fStep = std::strtod(strStep.c_str(), nullptr);
    const double fPercent = std::strtod(strPercent.c_str(), nullptr);
    if (!std::isfinite(fStep) || !std::isfinite(fPercent)) return 0;
    const double f = std::floor(fStep * fPercent / 100.0);
    if (!(f >= INT_MIN && f <= INT_MAX)) return f < 0 ? 1 : std::max(nTotal, 1);
    return f < 1 ? 1 : static_cast<int>(f);
}

// One pending or submitted order as the status section keeps it: lots and the
// price's text.
struct KeptOrder {
    int nQty;
    std::string strPrice;
    bool operator==(const KeptOrder& o) const { return nQty == o.nQty && strPrice == o.strPrice; }
};
inline std::string PriceText(double f) {
    char sz[512];
    std::snprintf(sz, sizeof sz, "%.4f", f);
    return sz;
}
inline std::string Describe(const std::vector<KeptOrder>& arr) {
    std::string s;
    for (const KeptOrder& o : arr) s += std::to_string(o.nQty) + "@" + o.strPrice + " ";
    return s;
}

class CTaskRelease {
public:
    void operator()(CduVovidOvir_Pelk_POVCheckPrice* p) const {
        if (p) p->Release();
    }
};

// A simulated host with one order armed on it.
class CFuzzHost {
public:
    explicit CFuzzHost(const OrderSetup& setup) : m_setup(setup) {
        m_host.m_log.SetKeep(false);
        m_host.m_contractInfo.SetLotUnitOverride(setup.nLotUnit);
        CSimOrderRequest& r = m_host.m_request;
        SetStandardOrder(r);
        r.m_eType = setup.eType;
        r.m_eBS = setup.eBS;
        r.m_eWPT = setup.eWPT;
        r.m_nSpread = setup.nSpread;
        r.m_strProdID = setup.pszProdID;
        r.m_strProdName = setup.pszProdID;
        r.m_nVol = setup.nVol;
        r.m_nVolDivide = setup.nVolDivide;
        r.m_nInterval = setup.nInterval;
        r.m_fPrice = 101.5;
        r.m_strTradeText = "fuzz order";
    }
    CFuzzHost(const CFuzzHost&) = delete;
    CFuzzHost& operator=(const CFuzzHost&) = delete;

    // A task built from a parameter string the way task creation builds one.
    CduVovidOvir_Pelk_POVCheckPrice* NewTask(const CString& strParam) {
        CduVovidOvir_Pelk_POVCheckPrice* p = NewArmedTask(m_host, "POV-RULE", TaskIdOfParam(strParam), strParam, Now());
        FUZZ_CHECK(p != nullptr);
        return p;
    }

    const OrderSetup& Setup() const { return m_setup; }
    int TotalLots() const { return TotalLotsOf(m_setup); }
    int TotalCap() const { return TotalLots() > 0 ? TotalLots() : 0; }

    CSimHost m_host;

private:
    OrderSetup m_setup;
};

inline std::vector<KeptOrder> PendingOf(const CduVovidOvir_Pelk_POVCheckPrice& task) {
    std::vector<KeptOrder> out;
    for (INT_PTR i = 0; i < task.PendingCount(); ++i)
        out.push_back(KeptOrder{task.PendingOrder(i).m_nQty, PriceText(task.PendingOrder(i).m_fPrice)});
    return out;
}
inline long long PendingLots(const CduVovidOvir_Pelk_POVCheckPrice& task) {
    long long n = 0;
    for (INT_PTR i = 0; i < task.PendingCount(); ++i) n += task.PendingOrder(i).m_nQty;
    return n;
}

// The F06 value of a status parameter string and its items.
inline std::string StatusSection(const CString& strParam) {
    const std::string s = Str(strParam);
    const size_t n = s.find("_#F06=");
    return n == std::string::npos ? std::string() : s.substr(n + 6);
}
// The items as views into strSection, which must outlive them.
inline std::vector<std::string_view> SplitItemViews(std::string_view strSection) {
    std::vector<std::string_view> out;
    size_t nStart = 0;
    for (size_t n = strSection.find(','); n != std::string_view::npos; n = strSection.find(',', nStart)) {
        out.push_back(strSection.substr(nStart, n - nStart));
        nStart = n + 1;
    }
    return out;
}
inline std::vector<std::string> SplitItems(const std::string& strSection) {
    const std::vector<std::string_view> arrViews = SplitItemViews(strSection);
    return std::vector<std::string>(arrViews.begin(), arrViews.end());
}

// The invariants every task keeps whatever it was given: no order below one
// lot, the lots sent and pending never beyond the total, the progress counters
// in range, and a state word of the defined flags.
inline void CheckTaskInvariants(CduVovidOvir_Pelk_POVCheckPrice& task, int nTotalCap) {
    const TaskStatus status = StatusOf(task);
    for (INT_PTR i = 0; i < task.PendingCount(); ++i) {
        const CVoreviOrder* pOrder = &task.PendingOrder(i);
        FUZZ_CHECK(pOrder != nullptr);
        FUZZ_CHECK_MSG(pOrder->m_nQty >= 1, "pending order of " + std::to_string(pOrder->m_nQty) + " lots");
    }
    FUZZ_CHECK_MSG(status.m_nSentQty >= 0 && status.m_nSentQty <= nTotalCap,
                   "sent " + std::to_string(status.m_nSentQty) + " of " + std::to_string(nTotalCap));
    FUZZ_CHECK_MSG(status.m_nSentQty + PendingLots(task) <= nTotalCap,
                   "sent " + std::to_string(status.m_nSentQty) + " + pending " + std::to_string(PendingLots(task)) +
                       " of " + std::to_string(nTotalCap));
    FUZZ_CHECK_MSG(task.Lots().m_nLotsDispatched >= 0 && task.Lots().m_nLotsDispatched <= nTotalCap,
                   "dispatched " + std::to_string(task.Lots().m_nLotsDispatched) + " of " + std::to_string(nTotalCap));
    FUZZ_CHECK(status.m_nState == 16 || (status.m_nState & ~15) == 0);
}

}  // namespace pov_fuzz
