// What a host does to one armed order, decoded from the fuzzer's bytes: trade
// ticks, the clock moving on (past midnight too), CheckSendOrder at chosen
// moments, stop and start, the answers to prompts (release or cancel by
// trigger id, or all), the order panel going away and coming back, and host
// restarts that rebuild the task from its status parameter string.
//
// After every event: no order below one lot, never more lots handed to the
// host than the order's total (across restarts too), every transition of the
// state word as the task's table gives it, and a restart that neither forgets
// a sent lot nor loses, duplicates or reorders a pending order beyond what
// the total allows.
//
// Input: a byte choosing the order, a byte choosing the settings, then one or
// more bytes per event.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_task_host.h"
#include "sim/feed/quote_builder.h"

using namespace pov_fuzz;

namespace {

// Orders a task can be made for: neither split nor spaced orders are armed
// (the rule refuses them), so the setups with a split size stay out; spacing
// stays in, for the send times it moves. The order of INT_MAX lots stays out
// too: one record may make one order per lot, and millions of them only slow
// the search down.
constexpr int kSetups[] = {0, 1, 2, 3, 4, 5, 8, 9, 11, 12};

struct Settings {
    const char* pszStep;
    const char* pszPercent;
};
constexpr Settings kSettings[] = {
    {"200", "10"},      {"3", "10"},  {"100", "50"}, {"7", "100"}, {"1", "1000"}, {"0", "10"},
    {"1e300", "1e300"}, {"-5", "10"}, {"50", "-20"}, {"abc", ""},  {"2.5", "40"}, {"1e-300", "50"},
};
constexpr int kSettingCount = static_cast<int>(sizeof(kSettings) / sizeof(kSettings[0]));

constexpr const char* kUnknownTrigger = "ffffffff-ffff-4fff-8fff-ffffffffffff";

struct OrderView {
    int nQty;
    std::string strPrice;
    INT64 tSend;
    std::string strTrigger;
};

std::vector<OrderView> Orders(const CduVovidOvir_Pelk_POVCheckPrice& task) {
    std::vector<OrderView> out;
    for (INT_PTR i = 0; i < task.m_arrOrder.GetSize(); ++i) {
        const CVoreviOrder* p = task.m_arrOrder.GetAt(i);
        out.push_back(OrderView{p->m_nQty, PriceText(p->m_fPrice), p->m_tSendTime, Str(p->m_strTriggerID)});
    }
    return out;
}
bool SameOrders(const std::vector<OrderView>& a, const std::vector<OrderView>& b, bool bTimes = true) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].nQty != b[i].nQty || a[i].strPrice != b[i].strPrice || a[i].strTrigger != b[i].strTrigger)
            return false;
        if (bTimes && a[i].tSend != b[i].tSend) return false;
    }
    return true;
}
std::vector<KeptOrder> Kept(const std::vector<OrderView>& arr) {
    std::vector<KeptOrder> out;
    for (const OrderView& o : arr) out.push_back(KeptOrder{o.nQty, o.strPrice});
    return out;
}

long long MomentOf(INT64 t) {
    int nDate = 0, nTime = 0;
    LocalDateTime(t, nDate, nTime);
    return static_cast<long long>(nDate) * 1000000 + nTime;
}

bool Selects(const std::string& strArg, const std::string& strTrigger) {
    if (strArg.empty()) return true;
    if (strArg.size() != strTrigger.size()) return false;
    for (size_t i = 0; i < strArg.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(strArg[i])) !=
            std::tolower(static_cast<unsigned char>(strTrigger[i])))
            return false;
    return true;
}

class CScenario {
public:
    CScenario(const OrderSetup& setup, const Settings& settings, bool bDirect) : m_host(setup), m_bDirect(bDirect) {
        const std::string strProd = setup.pszProdID;
        m_strSymbol = strProd.substr(0, strProd.find('.'));
        m_nExchange = strProd == "2330.TW" ? 1 : 2;
        CString strParam;
        strParam.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=%s_#F03=%s_#F04=%s_#F05=%s", bDirect ? "1" : "0",
                        settings.pszStep, settings.pszPercent, "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");
        m_pTask.reset(m_host.NewTask(strParam));
        FUZZ_CHECK(m_pTask->GetState() == 1 && m_pTask->m_arrOrder.GetSize() == 0);
    }

    void Run(CFuzzReader& in) {
        for (int nEvent = 0; nEvent < 200 && !in.Empty(); ++nEvent) {
            switch (in.Byte() % 10) {
                case 0:
                case 1:
                    m_pszLast = "tick   ";
                    Tick(in);
                    break;
                case 2:
                    m_pszLast = "clock  ";
                    MoveClock(in);
                    break;
                case 3:
                    m_pszLast = "send   ";
                    SendOrders(in);
                    break;
                case 4:
                    m_pszLast = "stop   ";
                    Stop();
                    break;
                case 5:
                    m_pszLast = "start  ";
                    Start(in);
                    break;
                case 6:
                    m_pszLast = "release";
                    Release(in);
                    break;
                case 7:
                    m_pszLast = "cancel ";
                    Cancel(in);
                    break;
                case 8:
                    m_pszLast = "restart";
                    Restart();
                    break;
                default:
                    m_pszLast = "panel  ";
                    TogglePanel();
                    break;
            }
            CheckAlways();
            if (m_bTrace) Trace(nEvent);
        }
    }

    // POV_FUZZ_TRACE set: one line per event, to read a failing input by.
    static bool TraceWanted() {
        static const bool s_bTrace = std::getenv("POV_FUZZ_TRACE") != nullptr;
        return s_bTrace;
    }

private:
    CduVovidOvir_Pelk_POVCheckPrice& Task() { return *m_pTask; }
    TaskStatus& Status() { return *m_pTask->m_pStatus; }

    void CheckAlways() {
        CheckTaskInvariants(Task(), m_host.TotalCap());
        // The batches that reached the host since the last look.
        const std::vector<SimOrderBatch>& batches = m_host.m_host.m_panel.Batches();
        for (; m_nBatchesSeen < batches.size(); ++m_nBatchesSeen) {
            for (const SimSubmittedOrder& o : batches[m_nBatchesSeen]) {
                FUZZ_CHECK(!o.bNull && o.m_nQty >= 1);
                m_nHanded += o.m_nQty;
            }
        }
        FUZZ_CHECK_MSG(m_nHanded <= m_host.TotalCap(),
                       "handed " + std::to_string(m_nHanded) + " of " + std::to_string(m_host.TotalCap()) + " lots");
    }

    std::string TriggerArgument(CFuzzReader& in) {
        switch (in.Byte() % 5) {
            case 0:
                return std::string();
            case 1:
                if (!m_arrTriggers.empty()) return m_arrTriggers.back();
                return std::string();
            case 2:
                if (!m_arrTriggers.empty()) return m_arrTriggers[in.Byte() % m_arrTriggers.size()];
                return kUnknownTrigger;
            case 3: {
                std::string s = m_arrTriggers.empty() ? std::string(kUnknownTrigger) : m_arrTriggers.back();
                for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                return s;
            }
            default:
                return kUnknownTrigger;
        }
    }

    void Tick(CFuzzReader& in) {
        static const int kScales[] = {1, 7, 100, 5000};
        const int nFlags = in.Byte();
        const long long nVolume = static_cast<long long>(in.Byte()) * kScales[nFlags & 3];
        m_nTotalVolume = std::min<long long>(INT_MAX, m_nTotalVolume + nVolume);
        TradeTickFields f;
        static const std::uint16_t kTypes[] = {1, 2, 1, 0};
        f.nRecType = kTypes[(nFlags >> 2) & 3];
        f.nExchangeID = static_cast<std::int16_t>(m_nExchange);
        f.strSymbol = m_strSymbol;
        int nDate = 0;
        LocalDateTime(Now(), nDate, f.nTime);
        f.nPrice = 17500 + ((nFlags >> 4) & 7) * 5;
        f.nState = (nFlags & 0x80) ? 52 : 1;
        f.nVolume = static_cast<std::int32_t>(nVolume);
        f.nTotalVolume = static_cast<std::int32_t>(m_nTotalVolume);
        const CQuoteBytes rec = BuildTradeTickRecord(f);

        const std::vector<OrderView> arrBefore = Orders(Task());
        const int nState = Status().m_nState;
        const int nDispatched = Task().m_nLotsDispatched;
        int nTriggered = -7, nMode = -7;
        CString strTrigger("untouched");
        const BOOL bExamined = Task().CheckTask(rec.Record(), &nTriggered, &nMode, &strTrigger);
        const std::vector<OrderView> arrAfter = Orders(Task());
        if (!bExamined || nTriggered != 1) {
            FUZZ_CHECK(nMode == -7);
            FUZZ_CHECK(SameOrders(arrAfter, arrBefore) && Status().m_nState == nState);
            if (bExamined && f.nRecType == 0) FUZZ_CHECK(Task().dMarketTotalVol == 0.0);
            return;
        }
        FUZZ_CHECK(IsGuidText(strTrigger));
        m_arrTriggers.push_back(Str(strTrigger));
        if (nMode == -7) {
            // The slicer refused: every pending order is gone.
            FUZZ_CHECK(arrAfter.empty());
            FUZZ_CHECK(Status().m_nState == (arrBefore.empty() ? nState : 8));
            return;
        }
        // The new orders come behind the pending ones, all of this trigger.
        FUZZ_CHECK(arrAfter.size() >= arrBefore.size());
        FUZZ_CHECK(
            SameOrders(std::vector<OrderView>(arrAfter.begin(), arrAfter.begin() + static_cast<long>(arrBefore.size())),
                       arrBefore));
        long long nNew = 0;
        for (size_t i = arrBefore.size(); i < arrAfter.size(); ++i) {
            FUZZ_CHECK(arrAfter[i].strTrigger == Str(strTrigger) && arrAfter[i].tSend == Now());
            nNew += arrAfter[i].nQty;
        }
        FUZZ_CHECK(Task().m_nLotsDispatched == nDispatched + nNew);
        FUZZ_CHECK(Status().m_nPrevState == nState);
        if (m_bDirect) {
            FUZZ_CHECK(nMode == 1 && Status().m_nState == (nState | 4));
        } else {
            FUZZ_CHECK(nMode == 2);
            const bool bAllOrdered = Task().m_nLotsDispatched == m_host.TotalLots();
            FUZZ_CHECK(Status().m_nState == (bAllOrdered ? (nState | 2) & ~1 : (nState | 2)));
        }
    }

    void MoveClock(CFuzzReader& in) {
        static const INT64 kSteps[] = {1, 30, 600, 3600, 5 * 3600, 86400 - 60, 86400};
        const int n = in.Byte();
        if (n % 8 == 7) {
            // To the last seconds before midnight.
            int nDate = 0, nTime = 0;
            LocalDateTime(Now(), nDate, nTime);
            const INT64 tMidnight = LocalTime(nDate / 10000, nDate / 100 % 100, nDate % 100, 0, 0, 0) + 86400;
            if (tMidnight - 2 > Now()) Now() = tMidnight - 2;
            return;
        }
        Now() += kSteps[n % 8];
    }

    void SendOrders(CFuzzReader& in) {
        static const INT64 kOffsets[] = {0, 0, 0, 1, 3600, -1, -3600, -86400, 86400};
        const INT64 tArg = Now() + kOffsets[in.Byte() % 9];
        int nDate = 0, nTime = 0;
        LocalDateTime(tArg, nDate, nTime);
        const long long nArg = static_cast<long long>(nDate) * 1000000 + nTime;

        const std::vector<OrderView> arrBefore = Orders(Task());
        std::vector<OrderView> arrDue, arrKept;
        for (const OrderView& o : arrBefore) (MomentOf(o.tSend) <= nArg && m_bPanel ? arrDue : arrKept).push_back(o);
        long long nDueLots = 0;
        for (const OrderView& o : arrDue) nDueLots += o.nQty;
        const size_t nBatches = m_host.m_host.m_panel.Batches().size();
        const int nCount = Status().m_nSentCount;
        const int nQty = Status().m_nSentQty;
        const int nState = Status().m_nState;

        int nSent = -7, nFlag2 = -7;
        FUZZ_CHECK(Task().CheckSendOrder(nDate, nTime, &nSent, &nFlag2) == 1);
        FUZZ_CHECK(nFlag2 == 1);
        FUZZ_CHECK(SameOrders(Orders(Task()), arrKept));
        const auto& batches = m_host.m_host.m_panel.Batches();
        if (arrDue.empty()) {
            FUZZ_CHECK(nSent == 0 && batches.size() == nBatches);
        } else {
            FUZZ_CHECK(nSent == 1 && batches.size() == nBatches + 1);
            const SimOrderBatch& batch = batches.back();
            FUZZ_CHECK(batch.size() == arrDue.size());
            for (size_t i = 0; i < batch.size(); ++i) {
                FUZZ_CHECK(batch[i].m_nQty == arrDue[i].nQty && PriceText(batch[i].m_fPrice) == arrDue[i].strPrice);
                FUZZ_CHECK(Str(batch[i].m_strTriggerID) == arrDue[i].strTrigger);
            }
        }
        FUZZ_CHECK(Status().m_nSentCount ==
                   std::min<long long>(INT_MAX, nCount + static_cast<long long>(arrDue.size())));
        FUZZ_CHECK(Status().m_nSentQty == std::min<long long>(INT_MAX, nQty + nDueLots));
        if (Status().m_nSentQty >= m_host.TotalLots())
            FUZZ_CHECK(Status().m_nState == 8 && Status().m_nPrevState == nState);
        else
            FUZZ_CHECK(Status().m_nState == 1 && Status().m_nPrevState == 1);
    }

    void Stop() {
        const int nState = Status().m_nState;
        const int nPrev = Status().m_nPrevState;
        Task().SetStatusStartStop(0);
        if (nState != 0)
            FUZZ_CHECK(Status().m_nState == 0 && Status().m_nPrevState == nState);
        else
            FUZZ_CHECK(Status().m_nState == 0 && Status().m_nPrevState == nPrev);
    }

    void Start(CFuzzReader& in) {
        static const int kStarts[] = {1, 2, -1};
        const int nPrev = Status().m_nPrevState;
        std::vector<OrderView> arrExpected = Orders(Task());
        INT64 t = Now();
        for (OrderView& o : arrExpected) {
            o.tSend = t;
            t += m_host.Setup().nInterval;
        }
        Task().SetStatusStartStop(kStarts[in.Byte() % 3]);
        FUZZ_CHECK(SameOrders(Orders(Task()), arrExpected));
        FUZZ_CHECK(Status().m_nState == nPrev && Status().m_nPrevState == nPrev);
        FUZZ_CHECK(Task().dMarketTotalVol == 0.0);
    }

    void Release(CFuzzReader& in) {
        const std::string strArg = TriggerArgument(in);
        std::vector<OrderView> arrExpected = Orders(Task());
        const int nState = Status().m_nState;
        const int nPrev = Status().m_nPrevState;
        bool bAny = false;
        INT64 t = Now();
        for (OrderView& o : arrExpected) {
            if (!Selects(strArg, o.strTrigger)) continue;
            o.tSend = t;
            t += m_host.Setup().nInterval;
            bAny = true;
        }
        CString strTrigger(strArg.c_str());
        const int nResult = Task().ReleaseOrders(strTrigger);
        FUZZ_CHECK(nResult == (arrExpected.empty() ? 0 : 1));
        FUZZ_CHECK(SameOrders(Orders(Task()), arrExpected));
        FUZZ_CHECK(Status().m_nState == (bAny ? 4 : nState) && Status().m_nPrevState == nPrev);
    }

    void Cancel(CFuzzReader& in) {
        const std::string strArg = TriggerArgument(in);
        const std::vector<OrderView> arrBefore = Orders(Task());
        std::vector<OrderView> arrExpected;
        for (const OrderView& o : arrBefore)
            if (!Selects(strArg, o.strTrigger)) arrExpected.push_back(o);
        const int nState = Status().m_nState;
        const int nPrev = Status().m_nPrevState;
        CString strTrigger(strArg.c_str());
        const int nResult = Task().CancelOrder(strTrigger);
        FUZZ_CHECK(SameOrders(Orders(Task()), arrExpected));
        if (arrBefore.empty()) {
            FUZZ_CHECK(nResult == 0 && Status().m_nState == nState && Status().m_nPrevState == nPrev);
        } else if (arrExpected.empty() && nState != 16) {
            FUZZ_CHECK(nResult == 1 && Status().m_nState == 8 && Status().m_nPrevState == nState);
        } else {
            FUZZ_CHECK(nResult == 1 && Status().m_nState == nState && Status().m_nPrevState == nPrev);
        }
    }

    void Restart() {
        // A few restarts show what a restart keeps; more only slow the search.
        if (++m_nRestarts > kMaxRestarts) return;
        TaskRow row{};
        FUZZ_CHECK(Task().GetTaskRow(&row) == 1);
        const std::vector<OrderView> arrPending = Orders(Task());
        const int nCount = Status().m_nSentCount;
        const int nSentQty = Status().m_nSentQty;
        const std::string strSection = StatusSection(row.m_strStatusParam);

        std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> pNew(m_host.NewTask(row.m_strStatusParam));
        CduVovidOvir_Pelk_POVCheckPrice& task = *pNew;
        const TaskStatus& status = *task.m_pStatus;
        FUZZ_CHECK(status.m_nSentCount == nCount);
        // A restart may count more lots as sent than were (the section keeps
        // only the count of orders), never fewer: no lot is sent twice.
        FUZZ_CHECK_MSG(status.m_nSentQty >= nSentQty,
                       "sent " + std::to_string(nSentQty) + " restored as " + std::to_string(status.m_nSentQty));
        // The pending orders come back in order, with their lots and prices;
        // only what the total no longer allows is cut or dropped.
        std::vector<KeptOrder> arrExpected;
        long long nDispatched = status.m_nSentQty;
        for (const OrderView& o : arrPending) {
            const long long nLeft = m_host.TotalCap() - nDispatched;
            if (nLeft < 1) continue;
            const int nQty = static_cast<int>(std::min<long long>(o.nQty, nLeft));
            arrExpected.push_back(KeptOrder{nQty, o.strPrice});
            nDispatched += nQty;
        }
        const std::vector<KeptOrder> arrRebuilt = Kept(Orders(task));
        FUZZ_CHECK_MSG(arrRebuilt == arrExpected,
                       "rebuilt " + Describe(arrRebuilt) + "expected " + Describe(arrExpected));
        if (status.m_nSentQty == nSentQty) FUZZ_CHECK(arrRebuilt == Kept(arrPending));
        FUZZ_CHECK(task.m_nLotsDispatched == nDispatched);
        FUZZ_CHECK(task.dMarketTotalVol == 0.0);
        for (INT_PTR i = 0; i < task.m_arrOrder.GetSize(); ++i) {
            FUZZ_CHECK(task.m_arrOrder.GetAt(i)->m_strTriggerID.IsEmpty());
            FUZZ_CHECK(task.m_arrOrder.GetAt(i)->m_tSendTime ==
                       Now() + static_cast<INT64>(i) * m_host.Setup().nInterval);
        }
        if (!arrRebuilt.empty())
            FUZZ_CHECK(status.m_nState == 5);
        else
            FUZZ_CHECK(status.m_nState == (status.m_nSentQty >= m_host.TotalLots() ? 8 : 1));
        // Saved again, the progress reads the same, apart from the time item.
        TaskRow rowAgain{};
        FUZZ_CHECK(task.GetTaskRow(&rowAgain) == 1);
        std::vector<std::string> arrOld = SplitItems(strSection);
        std::vector<std::string> arrNew = SplitItems(StatusSection(rowAgain.m_strStatusParam));
        FUZZ_CHECK(arrOld.size() >= 2 && arrNew.size() >= 2);
        arrOld[1].clear();
        arrNew[1].clear();
        if (arrRebuilt == Kept(arrPending)) FUZZ_CHECK(arrOld == arrNew);

        m_pTask = std::move(pNew);
        m_arrTriggers.clear();
        if (!m_bPanel) m_pTask->SetOrderPanel(nullptr);
    }

    void Trace(int nEvent) {
        int nDate = 0, nTime = 0;
        LocalDateTime(Now(), nDate, nTime);
        std::fprintf(
            stderr,
            "%3d %s %08d %06d vol %lld base %.0f state %d/%d sent %d orders %d lots, pending %s| handed %zu lots\n",
            nEvent, m_pszLast, nDate, nTime, m_nTotalVolume, Task().dMarketTotalVol, Status().m_nState,
            Status().m_nPrevState, Status().m_nSentCount, Status().m_nSentQty, Describe(Kept(Orders(Task()))).c_str(),
            static_cast<size_t>(m_nHanded));
    }

    void TogglePanel() {
        m_bPanel = !m_bPanel;
        Task().SetOrderPanel(m_bPanel ? &m_host.m_host.m_panel : nullptr);
    }

    CFuzzHost m_host;
    bool m_bDirect;
    std::string m_strSymbol;
    int m_nExchange = 0;
    std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> m_pTask;
    long long m_nTotalVolume = 2300;
    std::vector<std::string> m_arrTriggers;
    bool m_bPanel = true;
    static constexpr int kMaxRestarts = 8;
    int m_nRestarts = 0;
    size_t m_nBatchesSeen = 0;
    long long m_nHanded = 0;
    bool m_bTrace = TraceWanted();
    const char* m_pszLast = "";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    ResetEnvironment(LocalTime(2024, 1, 2, 9, 0, 0));
    CFuzzReader in(pData, nSize);
    const OrderSetup& setup = kOrderSetups[kSetups[in.Byte() % (sizeof(kSetups) / sizeof(kSetups[0]))]];
    const int nChoice = in.Byte();
    CScenario scenario(setup, kSettings[(nChoice >> 1) % kSettingCount], (nChoice & 1) != 0);
    scenario.Run(in);
    return 0;
}
