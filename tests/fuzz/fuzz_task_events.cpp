// What a host does to one armed order, decoded from the fuzzer's bytes: trade
// ticks, the clock moving on (past midnight too), CheckSendOrder at chosen
// moments, stop and start, the answers to prompts in any order (release or
// cancel by trigger id, or all, late or while stopped), the order panel going
// away and coming back, and host restarts that rebuild the task from its
// status parameter string or from a damaged one (any sent count, orders of
// any size at any price text).
//
// After every event, from the host's side: never more lots handed to the
// host than the order's total since the string it was armed or rebuilt from
// (across restarts from the task's own strings too), every lot the task
// counts as sent handed over, no order of a task that confirms first handed
// over without a yes to its prompt or a start, nothing handed over while the
// task is stopped, nothing ordered or prompted once a cancel has ended the
// order (across restarts too), no task left stopped by a start, the row
// saying a prompt waits while one does, and no task waiting with nothing
// pending. A damaged section either reads as what went out or refuses the
// string: the error state, and nothing handed over from it. And from the task's: no order below one lot, every
// transition of the state word as the task's table gives it, and a restart
// that neither counts fewer lots than were sent nor loses, duplicates or
// reorders a pending order beyond what one slice and the total allow.
//
// Input: a byte choosing the order, a byte choosing the settings, then one or
// more bytes per event.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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

// A trigger id as the orders and prompts carry it (a GUID text; empty for an
// order rebuilt from a string), held in place: the views of the orders taken
// around every event then allocate nothing of their own, and under the
// sanitizer each allocation costs more than the event it looks at.
class CIdText {
public:
    CIdText() = default;
    explicit CIdText(const char* psz) : CIdText(psz, std::strlen(psz)) {}
    explicit CIdText(const CString& s) : CIdText(s.GetString(), static_cast<size_t>(s.GetLength())) {}
    CIdText(const char* p, size_t n) {
        FUZZ_CHECK_MSG(n <= kCapacity, "a trigger id of " + std::to_string(n) + " characters");
        std::memcpy(m_sz, p, n);
        m_nLength = n;
    }

    bool Empty() const { return m_nLength == 0; }
    const char* Text() const { return m_sz; }
    bool operator==(const CIdText& o) const {
        return m_nLength == o.m_nLength && std::memcmp(m_sz, o.m_sz, m_nLength) == 0;
    }
    bool operator!=(const CIdText& o) const { return !(*this == o); }
    bool operator<(const CIdText& o) const {
        return std::lexicographical_compare(m_sz, m_sz + m_nLength, o.m_sz, o.m_sz + o.m_nLength);
    }
    // The id with every letter in one case, as the task compares ids.
    CIdText Lower() const { return InCase(false); }
    CIdText Upper() const { return InCase(true); }

private:
    CIdText InCase(bool bUpper) const {
        CIdText out(*this);
        for (size_t i = 0; i < m_nLength; ++i) {
            const int ch = static_cast<unsigned char>(m_sz[i]);
            out.m_sz[i] = static_cast<char>(bUpper ? std::toupper(ch) : std::tolower(ch));
        }
        return out;
    }

    static constexpr size_t kCapacity = 40;
    char m_sz[kCapacity + 1] = {};
    size_t m_nLength = 0;
};

struct OrderView {
    int nQty;
    double fPrice;
    INT64 tSend;
    CIdText trigger;
};

// The task's pending orders into out, whose room is kept from one event to
// the next.
std::vector<OrderView>& Orders(const CduVovidOvir_Pelk_POVCheckPrice& task, std::vector<OrderView>& out) {
    out.clear();
    for (INT_PTR i = 0; i < task.PendingCount(); ++i) {
        const CVoreviOrder* p = &task.PendingOrder(i);
        out.push_back(OrderView{p->m_nQty, p->m_fPrice, p->m_tSendTime, CIdText(p->m_strTriggerID)});
    }
    return out;
}
// Prices are the same when their texts in the status section would be: the
// text is worked out only where the bits differ.
bool SamePrice(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || PriceText(a) == PriceText(b); }
bool SameOrder(const OrderView& a, const OrderView& b, bool bTimes = true, bool bTriggers = true) {
    if (a.nQty != b.nQty || !SamePrice(a.fPrice, b.fPrice)) return false;
    if (bTriggers && a.trigger != b.trigger) return false;
    return !bTimes || a.tSend == b.tSend;
}
bool SameOrders(const std::vector<OrderView>& a, const std::vector<OrderView>& b, bool bTimes = true,
                bool bTriggers = true) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameOrder(a[i], b[i], bTimes, bTriggers)) return false;
    return true;
}
// Lots and prices, as a status section keeps them, for a failure's message.
std::string Describe(const std::vector<OrderView>& arr) {
    std::string s;
    for (const OrderView& o : arr) s += std::to_string(o.nQty) + "@" + PriceText(o.fPrice) + " ";
    return s;
}

long long MomentOf(INT64 t) {
    int nDate = 0, nTime = 0;
    LocalDateTime(t, nDate, nTime);
    return static_cast<long long>(nDate) * 1000000 + nTime;
}

// Whether a release or cancel by this id reaches an order of this trigger:
// the empty id reaches every order.
bool Selects(const CIdText& arg, const CIdText& trigger) { return arg.Empty() || arg.Lower() == trigger.Lower(); }

constexpr INT64 kAwaitingAnswer = CduVovidOvir_Pelk_POVCheckPrice::kAwaitingAnswer;
constexpr INT64 kAwaitingOffer = CduVovidOvir_Pelk_POVCheckPrice::kAwaitingOffer;
bool IsHeld(INT64 tSend) { return tSend == kAwaitingAnswer || tSend == kAwaitingOffer; }

class CScenario {
public:
    CScenario(const OrderSetup& setup, const Settings& settings, bool bDirect)
        : m_host(setup),
          m_bDirect(bDirect),
          m_nSlice(SliceOf(settings.pszStep, settings.pszPercent, m_host.TotalLots())) {
        const std::string strProd = setup.pszProdID;
        m_strSymbol = strProd.substr(0, strProd.find('.'));
        m_nExchange = strProd == "2330.TW" ? 1 : 2;
        m_strHead = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=" + std::string(bDirect ? "1" : "0") +
                    "_#F03=" + settings.pszStep + "_#F04=" + settings.pszPercent +
                    "_#F05=6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
        // The panel's own copies of every order (nine texts each) are not
        // needed: Received keeps the last batch, which is all the checks read.
        m_host.m_host.m_panel.SetKeep(false);
        m_host.m_host.m_panel.SetSubmitHook([this](CVoreviOrderArray* pOrders) { Received(*pOrders); });
        m_pTask.reset(m_host.NewTask(m_strHead.c_str()));
        FUZZ_CHECK(m_pTask->GetState() == 1 && m_pTask->PendingCount() == 0);
        Rebuilt(true);
    }
    ~CScenario() { m_host.m_host.m_panel.SetSubmitHook(nullptr); }
    CScenario(const CScenario&) = delete;
    CScenario& operator=(const CScenario&) = delete;

    void Run(CFuzzReader& in) {
        for (int nEvent = 0; nEvent < 200 && !in.Empty(); ++nEvent) {
            switch (in.Byte() % 11) {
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
                    Restart(nullptr);
                    break;
                case 9:
                    m_pszLast = "panel  ";
                    TogglePanel();
                    break;
                default:
                    m_pszLast = "damaged";
                    Restart(&in);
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
    TaskStatus Status() { return StatusOf(*m_pTask); }

    // What reaches the order panel, as the host sees it.
    void Received(const CVoreviOrderArray& orders) {
        ++m_nBatches;
        m_arrLastBatch.clear();
        for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
            const CVoreviOrder* p = orders.GetAt(i);
            FUZZ_CHECK(p != nullptr && p->m_nQty >= 1);
            m_arrLastBatch.push_back(OrderView{p->m_nQty, p->m_fPrice, p->m_tSendTime, CIdText(p->m_strTriggerID)});
            FUZZ_CHECK(!IsHeld(p->m_tSendTime));
            FUZZ_CHECK_MSG(!m_bEnded, "an order handed over after a cancel ended the order");
            FUZZ_CHECK_MSG(m_pTask == nullptr || Status().m_nState != 0, "an order handed over while stopped");
            m_nHanded += p->m_nQty;
            m_nHandedInLife += p->m_nQty;
            ++m_nHandedOrdersInLife;
            if (m_bDirect) continue;
            // Confirming first: the user said yes to this order's prompt, or
            // released everything, or started the task after the prompt.
            const CIdText id = CIdText(p->m_strTriggerID).Lower();
            const bool bYes = id.Empty() ? m_bAllReleased : m_setConsented.count(id) > 0;
            FUZZ_CHECK_MSG(bYes, std::string("an order of prompt ") + id.Text() + " handed over without a yes");
        }
    }
    void Consent(const CIdText& arg) {
        if (!arg.Empty()) {
            m_setConsented.insert(arg.Lower());
            return;
        }
        m_bAllReleased = true;
        for (const CIdText& id : m_arrTriggers) m_setConsented.insert(id.Lower());
    }

    // A task built from a string: from here on it counts exactly what is
    // handed over. A damaged string starts the count of handed lots anew: it
    // says what went out before, true or not.
    void Rebuilt(bool bOrigin) {
        if (bOrigin) m_nHanded = 0;
        m_nSentAtBuild = Status().m_nSentQty;
        m_nCountAtBuild = Status().m_nSentCount;
        m_nHandedInLife = 0;
        m_nHandedOrdersInLife = 0;
        m_bAllReleased = false;
    }

    void CheckAlways() {
        CheckTaskInvariants(Task(), m_host.TotalCap());
        FUZZ_CHECK_MSG(m_nHanded <= m_host.TotalCap(),
                       "handed " + std::to_string(m_nHanded) + " of " + std::to_string(m_host.TotalCap()) + " lots");
        FUZZ_CHECK_MSG(Status().m_nSentQty == std::min<long long>(INT_MAX, m_nSentAtBuild + m_nHandedInLife),
                       "counted " + std::to_string(Status().m_nSentQty) + ", handed " +
                           std::to_string(m_nHandedInLife) + " since " + std::to_string(m_nSentAtBuild));
        FUZZ_CHECK(Status().m_nSentCount == std::min<long long>(INT_MAX, m_nCountAtBuild + m_nHandedOrdersInLife));
        // Nothing pending and nothing to move the task on: records while
        // watching, sends while sending, a start while stopped.
        const int nState = Status().m_nState;
        if (Task().PendingCount() == 0)
            FUZZ_CHECK_MSG((nState & 5) != 0 || nState == 0 || nState == 8 || nState == 16,
                           "state " + std::to_string(nState) + " with nothing pending");
        // The lots put into orders are sent, pending or written off.
        FUZZ_CHECK(pov_task::AccountBalances(Task().Lots(), Status().m_nSentQty, PendingLots(Task())));
        // Once ended, ended: no watching, no prompt, no order.
        if (m_bEnded) FUZZ_CHECK_MSG(nState == 8 || nState == 0, "an ended order in state " + std::to_string(nState));
        // A prompt the user has not answered shows in the row, unless the
        // task is sending (which the row names first) or stopped.
        bool bWaiting = false;
        for (INT_PTR i = 0; i < Task().PendingCount(); ++i)
            bWaiting = bWaiting || Task().PendingOrder(i).m_tSendTime == kAwaitingAnswer;
        if (bWaiting && nState != 0 && (nState & 4) == 0)
            FUZZ_CHECK_MSG(nState & 2, "a prompt waits, state " + std::to_string(nState));
    }

    CIdText TriggerArgument(CFuzzReader& in) {
        switch (in.Byte() % 5) {
            case 0:
                return CIdText();
            case 1:
                if (!m_arrTriggers.empty()) return m_arrTriggers.back();
                return CIdText();
            case 2:
                if (!m_arrTriggers.empty()) return m_arrTriggers[in.Byte() % m_arrTriggers.size()];
                return CIdText(kUnknownTrigger);
            case 3:
                return (m_arrTriggers.empty() ? CIdText(kUnknownTrigger) : m_arrTriggers.back()).Upper();
            default:
                return CIdText(kUnknownTrigger);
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

        const std::vector<OrderView>& arrBefore = Orders(Task(), m_arrBefore);
        const int nState = Status().m_nState;
        const int nDispatched = Task().Lots().m_nLotsDispatched;
        int nTriggered = -7, nMode = -7;
        CString strTrigger("untouched");
        const BOOL bExamined = Task().CheckTask(rec.Record(), &nTriggered, &nMode, &strTrigger);
        const std::vector<OrderView>& arrAfter = Orders(Task(), m_arrAfter);
        if (m_bEnded) FUZZ_CHECK_MSG(nTriggered != 1, "a trigger after a cancel ended the order");
        if (!bExamined || nTriggered != 1) {
            FUZZ_CHECK(nMode == -7);
            FUZZ_CHECK(SameOrders(arrAfter, arrBefore) && Status().m_nState == nState);
            if (bExamined && f.nRecType == 0) FUZZ_CHECK(Task().Lots().dMarketTotalVol == 0.0);
            return;
        }
        FUZZ_CHECK(IsGuidText(strTrigger));
        const CIdText trigger(strTrigger);
        m_arrTriggers.push_back(trigger);
        const bool bAllOrdered = Task().Lots().m_nLotsDispatched >= m_host.TotalLots();
        if (nMode == -7) {
            // Nothing new to confirm (every lot is in orders already, or the
            // settings size no order): no prompt, and with nothing pending
            // either the task is complete. (A step of "0", which the slicer
            // would refuse, never triggers.)
            FUZZ_CHECK(!m_bDirect);
            FUZZ_CHECK(SameOrders(arrAfter, arrBefore) && Task().Lots().m_nLotsDispatched == nDispatched);
            FUZZ_CHECK(bAllOrdered || m_nSlice == 0);
            FUZZ_CHECK(Status().m_nState == (arrAfter.empty() && bAllOrdered ? 8 : nState));
            return;
        }
        if (nMode == 2 && !m_bDirect && SameOrders(arrAfter, arrBefore, false, false) && arrAfter.size() > 0 &&
            Task().Lots().m_nLotsDispatched == nDispatched && Offered(arrBefore, arrAfter, trigger)) {
            // Orders rebuilt from a string offered to the user, under this id.
            FUZZ_CHECK(Status().m_nPrevState == nState);
            FUZZ_CHECK(Status().m_nState == (bAllOrdered ? (nState | 2) & ~1 : (nState | 2)));
            return;
        }
        // The new orders come behind the pending ones, all of this trigger.
        FUZZ_CHECK(arrAfter.size() >= arrBefore.size());
        for (size_t i = 0; i < arrBefore.size(); ++i) FUZZ_CHECK(SameOrder(arrAfter[i], arrBefore[i]));
        // Sent directly, due now; to confirm, waiting for the answer. Each of
        // one slice at most.
        long long nNew = 0;
        for (size_t i = arrBefore.size(); i < arrAfter.size(); ++i) {
            FUZZ_CHECK(arrAfter[i].trigger == trigger);
            FUZZ_CHECK(arrAfter[i].tSend == (m_bDirect ? Now() : kAwaitingAnswer));
            FUZZ_CHECK(arrAfter[i].nQty <= m_nSlice);
            nNew += arrAfter[i].nQty;
        }
        FUZZ_CHECK(arrAfter.size() - arrBefore.size() <= CduVovidOvir_Pelk_POVCheckPrice::kMaxOrdersPerTrigger);
        FUZZ_CHECK(Task().Lots().m_nLotsDispatched == nDispatched + nNew);
        FUZZ_CHECK(Status().m_nPrevState == nState);
        if (m_bDirect) {
            FUZZ_CHECK(nMode == 1 && Status().m_nState == (nState | 4));
        } else {
            FUZZ_CHECK(nMode == 2 && nNew > 0);
            FUZZ_CHECK(Status().m_nState == (bAllOrdered ? (nState | 2) & ~1 : (nState | 2)));
        }
    }

    // Before and after an offer: the same orders, those to be offered now
    // waiting for the answer under the new id.
    static bool Offered(const std::vector<OrderView>& before, const std::vector<OrderView>& after, const CIdText& id) {
        bool bAny = false;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i].tSend == kAwaitingOffer) {
                if (after[i].tSend != kAwaitingAnswer || after[i].trigger != id) return false;
                bAny = true;
            } else if (after[i].tSend != before[i].tSend || after[i].trigger != before[i].trigger) {
                return false;
            }
        }
        return bAny;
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

        const std::vector<OrderView>& arrBefore = Orders(Task(), m_arrBefore);
        std::vector<OrderView>& arrDue = m_arrDue;
        std::vector<OrderView>& arrKept = m_arrExpected;
        arrDue.clear();
        arrKept.clear();
        // A stopped task, or an error order, hands nothing over.
        const bool bHeldBack = Status().m_nState == 0 || Status().m_nState == 16;
        const int nPrevBefore = Status().m_nPrevState;
        for (const OrderView& o : arrBefore)
            (!bHeldBack && !IsHeld(o.tSend) && MomentOf(o.tSend) <= nArg && m_bPanel ? arrDue : arrKept).push_back(o);
        long long nDueLots = 0;
        for (const OrderView& o : arrDue) nDueLots += o.nQty;
        const long long nBatches = m_nBatches;
        const int nCount = Status().m_nSentCount;
        const int nQty = Status().m_nSentQty;
        const int nState = Status().m_nState;

        int nSent = -7, nFlag2 = -7;
        FUZZ_CHECK(Task().CheckSendOrder(nDate, nTime, &nSent, &nFlag2) == 1);
        FUZZ_CHECK(nFlag2 == 1);
        FUZZ_CHECK(SameOrders(Orders(Task(), m_arrAfter), arrKept));
        if (arrDue.empty()) {
            FUZZ_CHECK(nSent == 0 && m_nBatches == nBatches);
        } else {
            FUZZ_CHECK(nSent == 1 && m_nBatches == nBatches + 1);
            const std::vector<OrderView>& batch = m_arrLastBatch;
            FUZZ_CHECK(batch.size() == arrDue.size());
            for (size_t i = 0; i < batch.size(); ++i) {
                FUZZ_CHECK(batch[i].nQty == arrDue[i].nQty && SamePrice(batch[i].fPrice, arrDue[i].fPrice));
                FUZZ_CHECK(batch[i].trigger == arrDue[i].trigger);
            }
        }
        FUZZ_CHECK(Status().m_nSentCount ==
                   std::min<long long>(INT_MAX, nCount + static_cast<long long>(arrDue.size())));
        FUZZ_CHECK(Status().m_nSentQty == std::min<long long>(INT_MAX, nQty + nDueLots));
        const bool bNothingLeft = Task().PendingCount() == 0 && Task().Lots().m_nLotsDispatched >= m_host.TotalLots();
        bool bAwaiting = false;
        for (const OrderView& o : arrKept) bAwaiting = bAwaiting || IsHeld(o.tSend);
        if (bHeldBack)
            FUZZ_CHECK(Status().m_nState == nState && Status().m_nPrevState == nPrevBefore);
        else if (Status().m_nSentQty >= m_host.TotalLots() || bNothingLeft)
            FUZZ_CHECK(Status().m_nState == 8 && Status().m_nPrevState == nState);
        else if (bAwaiting)
            FUZZ_CHECK((Status().m_nState & ~1) == 2 && Status().m_nPrevState == Status().m_nState);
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
        // Everything pending is released, but the orders rebuilt from a
        // string that the user has not been offered yet.
        std::vector<OrderView>& arrExpected = Orders(Task(), m_arrExpected);
        INT64 t = Now();
        for (OrderView& o : arrExpected) {
            if (o.tSend == kAwaitingOffer) continue;
            o.tSend = t;
            t += m_host.Setup().nInterval;
        }
        for (const CIdText& id : m_arrTriggers) m_setConsented.insert(id.Lower());
        const int nState = Status().m_nState;
        const double fBase = Task().Lots().dMarketTotalVol;
        Task().SetStatusStartStop(kStarts[in.Byte() % 3]);
        if (nState == 16) {
            // An error order is not started.
            FUZZ_CHECK(Status().m_nState == 16 && Task().Lots().dMarketTotalVol == fBase);
            return;
        }
        FUZZ_CHECK(SameOrders(Orders(Task(), m_arrAfter), arrExpected));
        const bool bNothingLeft = arrExpected.empty() && Task().Lots().m_nLotsDispatched >= m_host.TotalLots();
        const int nRestored = nPrev == 0 ? 1 : nPrev;
        FUZZ_CHECK(Status().m_nState == (bNothingLeft && nRestored != 16 ? 8 : nRestored) &&
                   Status().m_nPrevState == nPrev);
        FUZZ_CHECK(Status().m_nState != 0);
        FUZZ_CHECK(Task().Lots().dMarketTotalVol == 0.0);
    }

    void Release(CFuzzReader& in) {
        const CIdText arg = TriggerArgument(in);
        std::vector<OrderView>& arrExpected = Orders(Task(), m_arrExpected);
        const int nState = Status().m_nState;
        const int nPrev = Status().m_nPrevState;
        bool bAny = false;
        INT64 t = Now();
        for (OrderView& o : arrExpected) {
            if (!Selects(arg, o.trigger)) continue;
            o.tSend = t;
            t += m_host.Setup().nInterval;
            bAny = true;
        }
        CString strTrigger(arg.Text());
        Consent(arg);
        const int nResult = Task().ReleaseOrders(strTrigger);
        FUZZ_CHECK(nResult == (arrExpected.empty() ? 0 : 1));
        FUZZ_CHECK(SameOrders(Orders(Task(), m_arrAfter), arrExpected));
        if (!bAny)
            FUZZ_CHECK(Status().m_nState == nState && Status().m_nPrevState == nPrev);
        else if (nState == 0)  // stopped: sent at the start
            FUZZ_CHECK(Status().m_nState == 0 && Status().m_nPrevState == 4);
        else
            FUZZ_CHECK(Status().m_nState == 4 && Status().m_nPrevState == nPrev);
    }

    void Cancel(CFuzzReader& in) {
        const CIdText arg = TriggerArgument(in);
        const std::vector<OrderView>& arrBefore = Orders(Task(), m_arrBefore);
        std::vector<OrderView>& arrExpected = m_arrExpected;
        arrExpected.clear();
        for (const OrderView& o : arrBefore)
            if (!Selects(arg, o.trigger)) arrExpected.push_back(o);
        const int nState = Status().m_nState;
        const int nPrev = Status().m_nPrevState;
        CString strTrigger(arg.Text());
        const int nResult = Task().CancelOrder(strTrigger);
        FUZZ_CHECK(SameOrders(Orders(Task(), m_arrAfter), arrExpected));
        if (arrBefore.empty()) {
            FUZZ_CHECK(nResult == 0 && Status().m_nState == nState && Status().m_nPrevState == nPrev);
        } else if (arrExpected.empty() && nState != 16) {
            // The order has ended; a stopped task finds that at its start.
            if (nState == 0)
                FUZZ_CHECK(nResult == 1 && Status().m_nState == 0 && Status().m_nPrevState == 8);
            else
                FUZZ_CHECK(nResult == 1 && Status().m_nState == 8 && Status().m_nPrevState == nState);
            FUZZ_CHECK(Task().Lots().m_nLotsDispatched >= m_host.TotalLots());
            m_bEnded = true;
        } else {
            FUZZ_CHECK(nResult == 1 && Status().m_nState == nState && Status().m_nPrevState == nPrev);
        }
    }

    // A restart from the task's own status string or, with in, from a damaged
    // one: any sent count, orders of any size at any price text.
    std::string DamagedSection(CFuzzReader& in) {
        static const char* const kPrices[] = {"101.5000", "nan", "inf", "-inf", "-7", "1e308", "1e999", "abc", "0"};
        static const long long kCounts[] = {0, 1, 2, 5, -1, -5, 2147483647, 99999999999LL};
        const int nChoice = in.Byte();
        std::string s = std::to_string(nChoice & 0x80 ? static_cast<long long>(in.I32()) : kCounts[nChoice & 7]);
        s += ",2024/01/02_09:00:00,";
        const int nOrders = in.Byte() % 12;
        for (int i = 0; i < nOrders; ++i) {
            const int nQty = in.Byte();
            const long long nLots = nQty & 0x80 ? static_cast<long long>(in.I32()) : (nQty & 0x7F) - 8;
            s += std::to_string(nLots) + "," + kPrices[in.Byte() % 9] + ",";
        }
        return s;
    }

    // Whether a stored count reads as one: decimal digits only, within an int.
    static bool IsCountText(std::string_view v) {
        if (v.empty() || v.size() > 10) return false;
        for (char ch : v)
            if (ch < '0' || ch > '9') return false;
        return std::strtoll(std::string(v).c_str(), nullptr, 10) <= INT_MAX;
    }

    void Restart(CFuzzReader* pDamage) {
        // A few restarts show what a restart keeps; more only slow the search.
        if (++m_nRestarts > kMaxRestarts) return;
        TaskRow row{};
        FUZZ_CHECK(Task().GetTaskRow(&row) == 1);
        const std::vector<OrderView>& arrPending = Orders(Task(), m_arrBefore);
        std::string strParam = Str(row.m_strStatusParam);
        if (pDamage != nullptr) strParam = m_strHead + "_#F06=" + DamagedSection(*pDamage);
        const std::string strSection = StatusSection(CString(strParam.c_str()));
        const std::vector<std::string_view> arrItems = SplitItemViews(strSection);

        std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> pNew(m_host.NewTask(strParam.c_str()));
        CduVovidOvir_Pelk_POVCheckPrice& task = *pNew;
        const TaskStatus status = StatusOf(task);
        const std::vector<OrderView>& arrRebuilt = Orders(task, m_arrAfter);
        FUZZ_CHECK(task.Lots().dMarketTotalVol == 0.0);
        FUZZ_CHECK(pov_task::AccountBalances(task.Lots(), status.m_nSentQty, PendingLots(task)));
        if (pDamage == nullptr && m_bRefused) {
            // A refused string comes back as it was, and is refused again.
            FUZZ_CHECK(status.m_nState == 16 && arrRebuilt.empty());
        } else if (pDamage == nullptr) {
            // From its own string the task goes on exactly where it stood:
            // the same counts, the same pending orders, those the user said
            // yes to (and all sent directly) due from now, the others offered
            // to the user again. An ended order stays ended.
            FUZZ_CHECK(status.m_nSentCount == Status().m_nSentCount);
            FUZZ_CHECK_MSG(
                status.m_nSentQty == Status().m_nSentQty,
                "sent " + std::to_string(Status().m_nSentQty) + " restored as " + std::to_string(status.m_nSentQty));
            FUZZ_CHECK(task.Lots().m_nLotsDispatched == Task().Lots().m_nLotsDispatched);
            FUZZ_CHECK_MSG(SameOrders(arrRebuilt, arrPending, false, false),
                           "rebuilt " + Describe(arrRebuilt) + "pending " + Describe(arrPending));
            INT64 t = Now();
            int nExpected = 1;
            for (size_t i = 0; i < arrRebuilt.size() && i < arrPending.size(); ++i) {
                FUZZ_CHECK(arrRebuilt[i].trigger.Empty());
                if (m_bDirect || !IsHeld(arrPending[i].tSend)) {
                    FUZZ_CHECK(arrRebuilt[i].tSend == t);
                    t += m_host.Setup().nInterval;
                    nExpected |= 4;
                } else {
                    FUZZ_CHECK(arrRebuilt[i].tSend == kAwaitingOffer);
                    nExpected |= 2;
                }
            }
            if (arrRebuilt.empty())
                nExpected =
                    status.m_nSentQty >= m_host.TotalLots() || task.Lots().m_nLotsDispatched >= m_host.TotalLots() ? 8
                                                                                                                   : 1;
            FUZZ_CHECK_MSG(status.m_nState == nExpected, "rebuilt in state " + std::to_string(status.m_nState));
            if (m_bEnded) FUZZ_CHECK(status.m_nState == 8);
        } else if (!IsCountText(arrItems.empty() ? std::string_view() : arrItems[0]) || arrItems.size() < 2) {
            // A section that cannot say what went out: the string is refused.
            FUZZ_CHECK(status.m_nState == 16 && arrRebuilt.empty());
        } else {
            // A damaged but readable section: what it says went out counts
            // (the count as whole slices), and the rebuilt orders never pass
            // a slice each, nor the total together, and carry a price that is
            // a finite number above 0 (the fuzz host's tick table has none
            // below).
            FUZZ_CHECK(status.m_nState != 16);
            FUZZ_CHECK(status.m_nSentCount == std::strtoll(std::string(arrItems[0]).c_str(), nullptr, 10));
            long long nLots = status.m_nSentQty;
            for (const OrderView& o : arrRebuilt) {
                FUZZ_CHECK(o.nQty >= 1 && o.nQty <= m_nSlice);
                FUZZ_CHECK(std::isfinite(o.fPrice) && o.fPrice > 0.0);
                nLots += o.nQty;
            }
            FUZZ_CHECK(nLots <= m_host.TotalCap());
        }
        // Saved again, the progress reads the same, apart from the time item.
        TaskRow rowAgain{};
        FUZZ_CHECK(task.GetTaskRow(&rowAgain) == 1);
        const std::string strSectionAgain = StatusSection(rowAgain.m_strStatusParam);
        std::vector<std::string_view> arrOld = SplitItemViews(strSection);
        std::vector<std::string_view> arrNew = SplitItemViews(strSectionAgain);
        if (status.m_nState == 16) {
            FUZZ_CHECK(strSectionAgain == strSection);
        } else {
            FUZZ_CHECK(arrOld.size() >= 2 && arrNew.size() >= 2);
            arrOld[1] = std::string_view();
            arrNew[1] = std::string_view();
            if (pDamage == nullptr) FUZZ_CHECK(arrOld == arrNew);
        }

        // Orders the user had said yes to come back due, without their
        // prompt's id: the yes holds for them.
        bool bYesCarried = false;
        if (pDamage == nullptr)
            for (const OrderView& o : arrPending) bYesCarried = bYesCarried || !IsHeld(o.tSend);
        m_pTask = std::move(pNew);
        if (pDamage != nullptr) m_bRefused = status.m_nState == 16;
        m_arrTriggers.clear();
        if (pDamage != nullptr) m_bEnded = false;
        Rebuilt(pDamage != nullptr);
        m_bAllReleased = bYesCarried;
        if (!m_bPanel) m_pTask->SetOrderPanel(nullptr);
    }

    void Trace(int nEvent) {
        int nDate = 0, nTime = 0;
        LocalDateTime(Now(), nDate, nTime);
        std::fprintf(
            stderr,
            "%3d %s %08d %06d vol %lld base %.0f state %d/%d sent %d orders %d lots, pending %s| handed %zu lots\n",
            nEvent, m_pszLast, nDate, nTime, m_nTotalVolume, Task().Lots().dMarketTotalVol, Status().m_nState,
            Status().m_nPrevState, Status().m_nSentCount, Status().m_nSentQty,
            Describe(Orders(Task(), m_arrAfter)).c_str(), static_cast<size_t>(m_nHanded));
    }

    void TogglePanel() {
        m_bPanel = !m_bPanel;
        Task().SetOrderPanel(m_bPanel ? &m_host.m_host.m_panel : nullptr);
    }

    CFuzzHost m_host;
    bool m_bDirect;
    int m_nSlice;           // 0: the settings size no order
    std::string m_strHead;  // F00 to F05
    std::string m_strSymbol;
    int m_nExchange = 0;
    std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> m_pTask;
    long long m_nTotalVolume = 2300;
    std::vector<CIdText> m_arrTriggers;
    // Views of the orders around an event, kept so that their room is reused.
    std::vector<OrderView> m_arrBefore;
    std::vector<OrderView> m_arrAfter;
    std::vector<OrderView> m_arrExpected;
    std::vector<OrderView> m_arrDue;
    // The order panel's side: its batches (each non-null SubmitOrders call)
    // and the last one's orders.
    long long m_nBatches = 0;
    std::vector<OrderView> m_arrLastBatch;
    bool m_bPanel = true;
    static constexpr int kMaxRestarts = 8;
    int m_nRestarts = 0;
    long long m_nHanded = 0;  // lots handed over since the last string not of the task's own
    long long m_nHandedInLife = 0;
    long long m_nHandedOrdersInLife = 0;
    long long m_nSentAtBuild = 0;
    long long m_nCountAtBuild = 0;
    std::set<CIdText> m_setConsented;  // in lower case
    bool m_bAllReleased = false;       // a release of everything since the task was built
    bool m_bEnded = false;             // a cancel ended the order (kept across restarts from its strings)
    bool m_bRefused = false;           // the string the task was rebuilt from was refused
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
