// Seeded random sequences of what a host does to a task: tick streams, sends
// at any time of day, stop and start, confirmation answers, and restarts from
// the status parameter string. Each sequence is reproducible from its seed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "driven_task.h"

using namespace task_test;

namespace {

// A small generator of our own, so that a seed gives the same sequence with
// every standard library.
class CRandom {
public:
    explicit CRandom(unsigned long long nSeed) : m_nState(nSeed * 0x9E3779B97F4A7C15ULL + 1) {}
    unsigned long long Next() {
        unsigned long long z = (m_nState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Range(int nLow, int nHigh) {  // both ends included
        return nLow + static_cast<int>(Next() % static_cast<unsigned long long>(nHigh - nLow + 1));
    }
    bool Chance(int nPercent) { return Range(1, 100) <= nPercent; }
    template <class T, size_t N>
    const T& Pick(const T (&arr)[N]) {
        return arr[Next() % N];
    }

private:
    unsigned long long m_nState;
};

// A pending order as the status section writes it.
struct SavedOrder {
    int nQty;
    std::string strPrice;
    bool operator==(const SavedOrder& o) const { return nQty == o.nQty && strPrice == o.strPrice; }
};
std::ostream& operator<<(std::ostream& os, const SavedOrder& o) { return os << o.nQty << "@" << o.strPrice; }

// YYYYMMDDhhmmss of a time in the tests' zone, worked out without the library.
long long LocalMoment(INT64 t) {
    int nDate = 0;
    int nTime = 0;
    LocalDateTime(t, nDate, nTime);
    return nDate * 1000000LL + nTime;
}

std::vector<std::string> SplitItems(const CString& strSection) {
    std::vector<std::string> out;
    std::string s(strSection.GetString());
    size_t nStart = 0;
    for (size_t n = s.find(','); n != std::string::npos; n = s.find(',', nStart)) {
        out.push_back(s.substr(nStart, n - nStart));
        nStart = n + 1;
    }
    return out;
}
std::vector<SavedOrder> OrdersOfItems(const std::vector<std::string>& items) {
    std::vector<SavedOrder> out;
    for (size_t i = 2; i + 1 < items.size(); i += 2)
        out.push_back(SavedOrder{std::atoi(items[i].c_str()), items[i + 1]});
    return out;
}

// The mixes of host actions. The first is the one the regression seeds were
// found with, draw for draw; the second opens several prompts at once in
// confirmation mode and answers them in any order, late or while stopped,
// and restarts from strings edited by hand as well as from the task's own.
enum Mix { MIX_FIRST, MIX_PROMPTS };

// One host with one task, restarted from its status string at will. What the
// host's order panel received is the measure: it never holds more lots than
// the order, every lot the task counts as sent is a lot the panel received
// (apart from what a restored count says was sent before), and a task that
// confirms first has no order there the user did not say yes to or start.
class CScenario {
public:
    CScenario(unsigned long long nSeed, Mix eMix) : m_rnd(nSeed), m_eMix(eMix) {
        m_pHost.reset(new CSimHost());
        m_pHost->m_log.SetKeep(false);
        m_pHost->m_panel.SetKeep(false);
        m_pDriven.reset(new CDrivenTask(*m_pHost));
        m_pDriven->SetRoutine(false);
        static const int steps[] = {50, 100, 200, 7, 1000, 3};
        static const int percents[] = {10, 25, 100, 3, 150, 50};
        m_nStep = m_rnd.Pick(steps);
        m_nPercent = m_rnd.Pick(percents);
        m_nSlice = std::max(1, m_nStep * m_nPercent / 100);
        m_nTotal = m_rnd.Range(0, 120);
        m_bDirect = m_rnd.Chance(eMix == MIX_FIRST ? 50 : 20);
        CSimOrderRequest& r = m_pHost->m_request;
        r.m_strProdID = "TXF.TF";
        r.m_eBS = m_rnd.Chance(50) ? 'B' : 'S';
        r.m_eCond = 'R';
        if (m_rnd.Chance(50)) {
            r.m_eType = 1;  // one contract a lot
            r.m_nVol = m_nTotal;
        } else {
            r.m_eType = 0;  // 1000 shares a lot, an odd lot that does not count
            r.m_nVol = m_nTotal * 1000 + m_rnd.Range(0, 999);
        }
        if (m_rnd.Chance(30)) {
            r.m_eWPT = 1;
            r.m_nSpread = m_rnd.Range(-3, 3);
        } else {
            r.m_fPrice = m_rnd.Chance(50) ? 17500.5 : 33.25;
        }
        m_pHost->m_service.SetStepTickFunction(
            [](const CString&, const CString&, bool bUp, double f) { return bUp ? f + 0.5 : f - 0.5; });
        m_nVolume = m_rnd.Range(0, 5000);
        CString strParam = ParamOf(nullptr);
        // Now and then the order is armed from a string edited by hand.
        if (eMix == MIX_PROMPTS && m_rnd.Chance(15)) {
            strParam = ParamOf(EditedSection(-5).c_str());
            m_bEdited = true;
        }
        m_pDriven->Arm(strParam);
        NoteCountedAhead();
    }
    CScenario(const CScenario&) = delete;
    CScenario& operator=(const CScenario&) = delete;

    CString ParamOf(const char* pszStatus) const {
        CString strParam;
        strParam.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=%s_#F03=%d_#F04=%d_#F05=%s", m_bDirect ? "1" : "0",
                        m_nStep, m_nPercent, kTaskId);
        if (pszStatus != nullptr) strParam.AppendFormat("_#F06=%s", pszStatus);
        return strParam;
    }
    CduVovidOvir_Pelk_POVCheckPrice& Task() const { return *m_pDriven->Task(); }
    TaskStatus& Status() const { return Task().m_status; }
    int TotalLots() const { return std::max(m_nTotal, 0); }
    long long Received() const { return m_pDriven->ReceivedLots(); }

    int PendingLots() const { return static_cast<int>(m_pDriven->PendingLots()); }
    bool AnyPendingWithId(const CString& strId) const {
        for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize(); ++i)
            if (strId.IsEmpty() || Task().m_arrOrder[i]->m_strTriggerID.CompareNoCase(strId) == 0) return true;
        return false;
    }
    bool IsAwaiting(const CVoreviOrder* p) const {
        return p->m_tSendTime == CduVovidOvir_Pelk_POVCheckPrice::kAwaitingAnswer ||
               p->m_tSendTime == CduVovidOvir_Pelk_POVCheckPrice::kAwaitingOffer;
    }
    CString Section() {
        const CString s = m_pDriven->StatusParam();
        const int n = s.Find("_#F06=");
        return n < 0 ? CString() : s.Mid(n + 6);
    }

    // Runs nOps random host actions; false with m_strFailure set on the first
    // broken promise.
    bool Run(int nOps) {
        for (int i = 0; i < nOps; ++i) {
            std::ostringstream what;
            if (m_eMix == MIX_FIRST)
                StepFirstMix(what);
            else
                StepPromptsMix(what);
            m_strTrace += what.str();
            if (m_strFailure.empty()) CheckHostSide();
            if (!m_strFailure.empty()) return false;
        }
        return true;
    }

    void StepFirstMix(std::ostringstream& what) {
        const int nPick = m_rnd.Range(1, 100);
        if (nPick <= 45)
            Tick(what);
        else if (nPick <= 63)
            Send(what);
        else if (nPick <= 72)
            Advance(what);
        else if (nPick <= 76)
            StopStart(what);
        else if (nPick <= 83)
            Answer(what, true);
        else if (nPick <= 88)
            Answer(what, false);
        else
            Restart(what, false);
    }
    void StepPromptsMix(std::ostringstream& what) {
        const int nPick = m_rnd.Range(1, 100);
        if (nPick <= 40)
            Tick(what);
        else if (nPick <= 52)
            Send(what);
        else if (nPick <= 58)
            Advance(what);
        else if (nPick <= 66)
            StopStart(what);
        else if (nPick <= 76)
            AnswerPrompt(what, true);
        else if (nPick <= 84)
            AnswerPrompt(what, false);
        else if (nPick <= 87)
            Answer(what, m_rnd.Chance(50));
        else
            Restart(what, m_rnd.Chance(35));
    }

    // After every action, from the host's side.
    void CheckHostSide() {
        const TaskStatus& s = Status();
        if (Received() > TotalLots()) {
            Fail("more lots reached the order panel than the order holds");
            return;
        }
        // Counted as sent exactly when received, apart from what the last
        // restore took the stored count to mean.
        if (s.m_nSentQty - Received() != m_nCountedAhead) Fail("the lots counted as sent are not the lots received");
        if (s.m_nSentCount - m_pDriven->ReceivedOrders() != m_nCountAhead)
            Fail("the orders counted as sent are not the orders received");
        if (m_pDriven->UnconfirmedOrders() != 0) Fail("an order reached the panel without a yes or a start");
        // Nothing pending and nothing that could move the task on (records
        // while watching, the host's sends while sending, a start while
        // stopped): stuck.
        const int nState = s.m_nState;
        if (Task().m_arrOrder.IsEmpty() && (nState & (TASK_WATCHING | TASK_SENDING)) == 0 && nState != TASK_STOPPED &&
            nState != TASK_COMPLETED && nState != TASK_ERROR_ORDER)
            Fail("a task waits with nothing pending");
        if ((nState & TASK_CONFIRMING) && (nState & TASK_WATCHING) == 0 && Task().m_arrOrder.IsEmpty())
            Fail("a task waits for a confirmation with no order behind it");
    }

    void Tick(std::ostringstream& what) {
        TickSpec t;
        const int nKind = m_rnd.Range(1, 100);
        int nIncrement = m_rnd.Range(0, 2 * m_nStep);
        if (nKind <= 5) {
            t.nType = 0;
        } else if (nKind <= 10) {
            t.nTime = m_rnd.Chance(50) ? 140000 : 50001;  // between the sessions
        } else if (nKind <= 15) {
            t.pszSymbol = "2330";
            t.nExchange = 1;
        } else if (nKind <= 18) {
            t.nState = 52 + m_rnd.Range(0, 5);
        } else if (nKind <= 40) {
            t.nType = 2;
        }
        m_nVolume += nIncrement;
        t.nVol52 = m_nVolume;
        t.nVol51 = m_rnd.Range(0, nIncrement);
        t.nPrice = 17000 + m_rnd.Range(0, 1000);
        const int nState = Task().GetState();
        const int nDispatchedBefore = Task().m_lots.m_nLotsDispatched;
        const INT_PTR nPendingBefore = Task().m_arrOrder.GetSize();
        const CheckResult r = m_pDriven->Tick(t);
        what << "tick(" << t.nType << "," << t.nVol52 << "," << t.nVol51 << ") ";
        const int nNow = Task().GetState();
        const bool bAllOrdered = Task().m_lots.m_nLotsDispatched >= TotalLots();
        if (r.nTriggered == 1) {
            m_arrIds.push_back(r.strTriggerID);
            if (r.nMode == 1) {
                if (!m_bDirect) Fail("a trigger to confirm was queued for sending");
                if (nNow != (nState | TASK_SENDING) || Status().m_nPrevState != nState)
                    Fail("a direct trigger did not add the sending flag");
            } else if (r.nMode == 2) {
                if (m_bDirect) Fail("a direct trigger asked for a confirmation");
                int nExpected = nState | TASK_CONFIRMING;
                if (bAllOrdered) nExpected &= ~TASK_WATCHING;
                if (nNow != nExpected || Status().m_nPrevState != nState)
                    Fail("a confirmed trigger did not follow the table");
                bool bAny = false;
                for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize(); ++i)
                    bAny = bAny || Task().m_arrOrder[i]->m_strTriggerID == r.strTriggerID;
                if (!bAny) Fail("a prompt with no order behind it");
            } else {
                // Nothing new to confirm: no prompt, and a task with nothing
                // left is complete.
                if (m_bDirect || Task().m_arrOrder.GetSize() != nPendingBefore)
                    Fail("a trigger made orders unreported");
                const bool bNothingLeft = Task().m_arrOrder.IsEmpty() && bAllOrdered;
                if (nNow != (bNothingLeft ? TASK_COMPLETED : nState))
                    Fail("a trigger without orders changed the state");
            }
        } else if (nNow != nState || Task().m_lots.m_nLotsDispatched != nDispatchedBefore) {
            Fail("a record without a trigger changed the task");
        }
    }

    void Send(std::ostringstream& what) {
        int nDate = 0;
        int nTime = 0;
        LocalDateTime(Now(), nDate, nTime);
        if (m_rnd.Chance(40)) {
            // Any time of a neighbouring day, often right around midnight.
            const INT64 tOther = Now() + 86400LL * m_rnd.Range(-1, 1);
            LocalDateTime(tOther, nDate, nTime);
            nTime = m_rnd.Chance(50) ? (m_rnd.Chance(50) ? 235950 + m_rnd.Range(0, 9) : m_rnd.Range(0, 10))
                                     : m_rnd.Range(0, 23) * 10000 + m_rnd.Range(0, 59) * 100 + m_rnd.Range(0, 59);
        }
        // Now and then the host has no order panel at hand.
        const bool bNoPanel = m_rnd.Chance(8);
        if (bNoPanel) Task().SetOrderPanel(nullptr);
        const int nState = Task().GetState();
        const long long nOrdersBefore = m_pDriven->ReceivedOrders();
        const long long nGiven = nDate * 1000000LL + nTime;
        // What must go: released orders whose moment has come.
        long long nDueLots = 0;
        for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize() && !bNoPanel; ++i) {
            const CVoreviOrder* p = Task().m_arrOrder[i];
            if (!IsAwaiting(p) && LocalMoment(p->m_tSendTime) <= nGiven) nDueLots += p->m_nQty;
        }
        const long long nReceivedBefore = Received();
        int nSent = -1;
        int nFlag2 = -1;
        const int r = Task().CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        what << "send(" << nDate << "," << nTime << (bNoPanel ? ",no panel) " : ") ");
        if (bNoPanel) {
            Task().SetOrderPanel(&m_pHost->m_panel);
            if (nSent != 0) Fail("a send without a panel says it sent");
        }
        if (r != 1 || nFlag2 != 1 || (nSent != 0 && nSent != 1)) Fail("a send did not answer as it should");
        if (Received() - nReceivedBefore != nDueLots) Fail("a send did not hand over exactly the due orders");
        for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize() && !bNoPanel; ++i) {
            const CVoreviOrder* p = Task().m_arrOrder[i];
            if (!IsAwaiting(p) && LocalMoment(p->m_tSendTime) <= nGiven) Fail("a due order was kept back");
        }
        if (nSent != (m_pDriven->ReceivedOrders() > nOrdersBefore ? 1 : 0))
            Fail("the sent flag does not say what was sent");
        const TaskStatus& s = Status();
        const bool bNothingLeft = Task().m_arrOrder.IsEmpty() && Task().m_lots.m_nLotsDispatched >= TotalLots();
        if (s.m_nSentQty >= m_nTotal || bNothingLeft) {
            if (s.m_nState != TASK_COMPLETED || s.m_nPrevState != nState) Fail("a complete send is not state 8");
        } else if (s.m_nState != TASK_WATCHING || s.m_nPrevState != TASK_WATCHING) {
            Fail("an incomplete send is not state 1");
        }
    }

    void Advance(std::ostringstream& what) {
        if (m_rnd.Chance(30)) {
            // To a few seconds before the next local midnight.
            const INT64 tLocal = Now() + kZoneOffset;
            Now() = tLocal - tLocal % 86400 + 86400 - m_rnd.Range(1, 20) - kZoneOffset;
        } else {
            Now() += m_rnd.Range(0, 4000);
        }
        what << "clock(" << Now() << ") ";
    }

    void StopStart(std::ostringstream& what) {
        const int nState = Task().GetState();
        const int nPrev = Status().m_nPrevState;
        const bool bStart = m_rnd.Chance(50);
        const int nArg = bStart ? m_rnd.Range(1, 3) : 0;
        if (bStart)
            m_pDriven->Start(nArg);
        else
            m_pDriven->Stop();
        what << "startstop(" << nArg << ") ";
        const TaskStatus& s = Task().m_status;
        if (!bStart) {
            const bool bOk =
                nState == 0 ? s.m_nState == 0 && s.m_nPrevState == nPrev : s.m_nState == 0 && s.m_nPrevState == nState;
            if (!bOk) Fail("a stop did not follow the table");
        } else {
            // The state saved by the stop, unless nothing is left to do.
            const bool bNothingLeft = Task().m_arrOrder.IsEmpty() && Task().m_lots.m_nLotsDispatched >= TotalLots();
            const int nExpected = bNothingLeft && nPrev != TASK_ERROR_ORDER ? TASK_COMPLETED : nPrev;
            if (s.m_nState != nExpected || Task().m_lots.dMarketTotalVol != 0.0)
                Fail("a start did not follow the table");
            // Due from now, but orders rebuilt and not yet offered to the user.
            for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize(); ++i) {
                const INT64 t = Task().m_arrOrder[i]->m_tSendTime;
                if (t != Now() && t != CduVovidOvir_Pelk_POVCheckPrice::kAwaitingOffer)
                    Fail("a start did not make the orders due");
            }
        }
    }

    // The user's answer to a prompt: release (confirm) or cancel, by any
    // trigger's id in any case, or for all.
    void Answer(std::ostringstream& what, bool bRelease) {
        CString strId;
        if (!m_arrIds.empty() && m_rnd.Chance(80)) {
            strId = m_arrIds[m_rnd.Next() % m_arrIds.size()];
            if (m_rnd.Chance(50)) strId.MakeUpper();
        }
        AnswerId(what, strId, bRelease);
    }
    // The answer to one of the prompts shown, open or answered already.
    void AnswerPrompt(std::ostringstream& what, bool bRelease) {
        const std::vector<CString>& prompts = m_pDriven->Prompts();
        if (prompts.empty()) return;
        // Mostly one of the last few: the ones still open.
        const size_t nBack = static_cast<size_t>(m_rnd.Range(1, std::min<int>(4, static_cast<int>(prompts.size()))));
        AnswerId(what, prompts[prompts.size() - nBack], bRelease);
    }
    void AnswerId(std::ostringstream& what, const CString& strId, bool bRelease) {
        const int nState = Task().GetState();
        const int nPrev = Status().m_nPrevState;
        const bool bHad = !Task().m_arrOrder.IsEmpty();
        const bool bMatch = AnyPendingWithId(strId);
        const int r = m_pDriven->AnswerId(strId, bRelease);
        what << (bRelease ? "release(" : "cancel(") << strId.GetString() << ") ";
        if (r != (bHad ? 1 : 0)) Fail("an answer gave the wrong result");
        const int nNow = Task().GetState();
        if (bRelease) {
            // A stopped task stays stopped; its start will send.
            if (!bMatch) {
                if (nNow != nState) Fail("a release of nothing changed the state");
            } else if (nState == TASK_STOPPED) {
                if (nNow != TASK_STOPPED || Status().m_nPrevState != TASK_SENDING)
                    Fail("a release while stopped did not keep the task stopped");
            } else if (nNow != TASK_SENDING) {
                Fail("a release did not follow the table");
            }
        } else if (bHad && Task().m_arrOrder.IsEmpty() && nState != TASK_ERROR_ORDER) {
            if (nNow != TASK_COMPLETED || Status().m_nPrevState != nState)
                Fail("a cancel that emptied the list is not state 8");
        } else if (nNow != nState || Status().m_nPrevState != nPrev) {
            Fail("a cancel changed the state");
        } else if (bMatch && AnyPendingWithId(strId)) {
            Fail("a cancel left a selected order");
        }
    }

    // A status section edited by hand: a sent count raised (never lowered
    // below what went out, or the string itself would lie about progress),
    // and pending orders of any size and price. A floor below 0: nothing went
    // out yet, and any count, a negative one too, may stand.
    std::string EditedSection(int nCountFloor) {
        std::string s;
        const int nCount = std::max(nCountFloor, 0) + m_rnd.Range(0, 3);
        s = std::to_string(nCountFloor < 0 && m_rnd.Chance(50) ? -m_rnd.Range(1, 9) : nCount) + ",2024/01/02_09:00:00,";
        static const char* const kPrices[] = {"17500.0000", "nan", "inf", "-7", "1e308", "-inf", "abc", "33.2500"};
        const int nOrders = m_rnd.Chance(10) ? 200 : m_rnd.Range(0, 6);
        for (int i = 0; i < nOrders; ++i) {
            int nQty = 1;
            switch (m_rnd.Range(0, 6)) {
                case 0:
                    nQty = m_nSlice + m_rnd.Range(1, 50);
                    break;
                case 1:
                    nQty = TotalLots() + m_rnd.Range(0, 10);
                    break;
                case 2:
                    nQty = 0;
                    break;
                case 3:
                    nQty = -m_rnd.Range(1, 100);
                    break;
                case 4:
                    nQty = 2147483647;
                    break;
                default:
                    nQty = m_rnd.Range(1, m_nSlice);
                    break;
            }
            s += std::to_string(nQty) + "," + m_rnd.Pick(kPrices) + ",";
        }
        return s;
    }

    // A task built from a string counts as sent what the string says went
    // out; from then on it counts what the panel receives.
    void NoteCountedAhead() {
        m_nCountedAhead = Status().m_nSentQty - Received();
        m_nCountAhead = Status().m_nSentCount - m_pDriven->ReceivedOrders();
    }

    // The host restarts: a new task from the row's status parameter string,
    // or from that string edited by hand.
    void Restart(std::ostringstream& what, bool bEdited) {
        const CString strSaved = m_pDriven->StatusParam();
        const std::vector<std::string> saved = SplitItems(Section());
        const int nCount = Status().m_nSentCount;
        if (!Task().m_arrOrder.IsEmpty()) ++m_nRestartsInFlight;
        if (!Task().m_arrOrder.IsEmpty() && !m_bDirect) ++m_nRestartsToConfirm;
        CString strParam = strSaved;
        std::vector<std::string> items = saved;
        if (bEdited) {
            const std::string strSection = EditedSection(nCount);
            strParam = ParamOf(strSection.c_str());
            items = SplitItems(CString(strSection.c_str()));
            what << "edited(" << strSection << ") ";
        }
        // What the rebuilt task must hold: each order of at most one slice and
        // a finite price, none past the total once the sent orders are counted
        // as whole slices (which is what each of them was at most).
        const int nRead = std::max(0, std::atoi(items[0].c_str()));
        const long long nSentAsSlices = std::min<long long>(TotalLots(), 1LL * nRead * m_nSlice);
        int nLeft = TotalLots() - static_cast<int>(nSentAsSlices);
        std::vector<SavedOrder> expected;
        const std::vector<SavedOrder> before = OrdersOfItems(items);
        for (const SavedOrder& o : before) {
            const double fPrice = std::strtod(o.strPrice.c_str(), nullptr);
            if (o.nQty < 1 || nLeft < 1 || !std::isfinite(fPrice)) continue;
            const int nQty = std::min(o.nQty, std::min(m_nSlice, nLeft));
            nLeft -= nQty;
            char szPrice[512];
            std::snprintf(szPrice, sizeof szPrice, "%.4f", fPrice);
            expected.push_back(SavedOrder{nQty, szPrice});
        }
        // The task's own string: every sent order but the last of the total
        // being one slice, nothing may be lost.
        if (!bEdited && Received() == nSentAsSlices && expected != before) {
            Fail("a restart lost pending orders");
            return;
        }
        if (expected != before) ++m_nTrimmed;
        m_pDriven->RestartFrom(strParam);
        NoteCountedAhead();
        ++m_nRestarts;
        what << "restart ";
        const std::vector<std::string> again = SplitItems(Section());
        const std::vector<SavedOrder> rebuilt = OrdersOfItems(again);
        if (rebuilt != expected) {
            std::ostringstream os;
            size_t nAt = 0;
            while (nAt < expected.size() && nAt < rebuilt.size() && expected[nAt] == rebuilt[nAt]) ++nAt;
            os << "restored orders differ from order " << nAt << " on: " << expected.size() << " expected, "
               << rebuilt.size() << " rebuilt; saved " << ::testing::PrintToString(before) << " expected "
               << ::testing::PrintToString(expected) << " got " << ::testing::PrintToString(rebuilt);
            Fail(os.str().c_str());
            return;
        }
        if (again.empty() || std::atoi(again[0].c_str()) != nRead) Fail("the sent count did not come back");
        for (INT_PTR i = 0; i < Task().m_arrOrder.GetSize(); ++i) {
            const CVoreviOrder* p = Task().m_arrOrder[i];
            // Sent directly, due now; to confirm, offered to the user first.
            const INT64 tExpected = m_bDirect ? Now() : CduVovidOvir_Pelk_POVCheckPrice::kAwaitingOffer;
            if (p->m_tSendTime != tExpected || !p->m_strTriggerID.IsEmpty())
                Fail("a rebuilt order is not due now (or to be offered) without a trigger id");
        }
        const int nState = Task().GetState();
        const int nSentQty = Status().m_nSentQty;
        const int nExpected = !expected.empty() ? (TASK_WATCHING | (m_bDirect ? TASK_SENDING : TASK_CONFIRMING))
                                                : (nSentQty >= m_nTotal ? TASK_COMPLETED : TASK_WATCHING);
        if (nState != nExpected || Status().m_nPrevState != TASK_WATCHING)
            Fail("a rebuilt task's state does not follow the table");
        if (nSentQty != nSentAsSlices) Fail("the rebuilt task's sent lots are not the slices sent");
        // The task never counts fewer lots than the panel received: a lot
        // counted short would be sent twice.
        if (m_nCountedAhead < 0) Fail("a restore counted fewer lots than were sent");
        if (bEdited) m_bEdited = true;
        // From the task's own strings it counts at most the slice less the
        // last order of the total ahead: that order alone is smaller than a
        // slice, and a restart after it went out before an earlier one counts
        // it as a whole slice. (The orders a restore rebuilds go out together
        // or not at all, so a cut one is never counted that way again.)
        if (!m_bEdited && m_nCountedAhead >= m_nSlice) Fail("a restore counted a whole slice more than was sent");
        if (!m_bEdited && m_nCountedAhead > 0) ++m_nCountedAheadRestarts;
    }

    bool Fail(const char* pszWhy) {
        if (m_strFailure.empty()) m_strFailure = pszWhy;
        return false;
    }

    CRandom m_rnd;
    Mix m_eMix;
    std::unique_ptr<CSimHost> m_pHost;
    std::unique_ptr<CDrivenTask> m_pDriven;
    int m_nStep = 0;
    int m_nPercent = 0;
    int m_nSlice = 0;
    int m_nTotal = 0;
    bool m_bDirect = false;
    int m_nVolume = 0;
    std::vector<CString> m_arrIds;
    std::string m_strFailure;
    std::string m_strTrace;
    long long m_nCountedAhead = 0;    // lots the task counts as sent beyond those received
    long long m_nCountAhead = 0;      // orders likewise
    int m_nCountedAheadRestarts = 0;  // restarts from its own string after which the task counts lots ahead
    bool m_bEdited = false;
    int m_nRestarts = 0;
    int m_nRestartsInFlight = 0;   // restarts with orders pending
    int m_nRestartsToConfirm = 0;  // of those, confirmation-mode tasks
    int m_nTrimmed = 0;
};

struct RunTotals {
    int nRestarts = 0;
    int nInFlight = 0;
    int nToConfirm = 0;
    int nTrimmed = 0;
    int nPrompts = 0;
    int nCountedAhead = 0;
};

class TaskProperty : public TaskFixture {
protected:
    // Runs one seed; the failure message carries the seed and the actions.
    void RunSeed(unsigned long long nSeed, Mix eMix, int nOps, RunTotals* pTotals = nullptr) {
        Now() = LocalTime(2024, 1, 2, 9, 0, 0);
        GuidCounter() = 0;
        CScenario scenario(nSeed, eMix);
        const bool bOk = scenario.Run(nOps);
        EXPECT_TRUE(bOk) << "seed " << nSeed << " mix " << eMix << ": " << scenario.m_strFailure
                         << "\n  after: " << scenario.m_strTrace;
        if (pTotals == nullptr) return;
        pTotals->nRestarts += scenario.m_nRestarts;
        pTotals->nInFlight += scenario.m_nRestartsInFlight;
        pTotals->nToConfirm += scenario.m_nRestartsToConfirm;
        pTotals->nTrimmed += scenario.m_nTrimmed;
        pTotals->nPrompts += static_cast<int>(scenario.m_pDriven->Prompts().size());
        pTotals->nCountedAhead += scenario.m_nCountedAheadRestarts;
    }
};

}  // namespace

// Seeds that found faults, each with what it found.
const unsigned long long kFirstMixSeeds[] = {
    321,   // an order stamped just before midnight stayed pending after it
    2,     // a restart counted no lot as sent and handed the order over again
    111,   // a restart left its rebuilt orders out of the lots put into orders
    1971,  // a stored order larger than what was left came back whole
    67,    // orders without an order panel were counted as sent
    325,   // 108 lots counted, 16 received: slices of 100 of 108, the last order
           // of 8 went out first and a restart counted it as a whole slice: the
           // under-fill a count of orders allows, 92 lots, less than a slice
};
const unsigned long long kPromptsMixSeeds[] = {
    1143,  // a start after a refusal brought back the state the refusal had
           // left: waiting for a confirmation with nothing pending
};

TEST_F(TaskProperty, RegressionSeeds) {
    for (unsigned long long nSeed : kFirstMixSeeds) RunSeed(nSeed, MIX_FIRST, 60);
    for (unsigned long long nSeed : kPromptsMixSeeds) RunSeed(nSeed, MIX_PROMPTS, 80);
}

TEST_F(TaskProperty, RestartsNeverOverfillAndKeepThePendingOrders) {
    RunTotals totals;
    for (unsigned long long nSeed = 1; nSeed <= 1500 && !HasFailure(); ++nSeed) RunSeed(nSeed, MIX_FIRST, 60, &totals);
    // The sequences must really restart tasks with orders in flight, and
    // meet restores that count lots ahead of what was sent.
    EXPECT_GT(totals.nInFlight, 1500);
    EXPECT_GT(totals.nCountedAhead, 0);
    RecordProperty("restarts", totals.nRestarts);
    RecordProperty("in_flight", totals.nInFlight);
    RecordProperty("trimmed", totals.nTrimmed);
    RecordProperty("counted_ahead", totals.nCountedAhead);
}

TEST_F(TaskProperty, PromptsAnsweredInAnyOrderAndEditedStringsNeverOverfill) {
    RunTotals totals;
    for (unsigned long long nSeed = 1; nSeed <= 2000 && !HasFailure(); ++nSeed)
        RunSeed(nSeed, MIX_PROMPTS, 80, &totals);
    // Restarts of confirmation-mode tasks with orders waiting, and many prompts.
    EXPECT_GT(totals.nToConfirm, 3000);
    EXPECT_GT(totals.nPrompts, 5000);
    RecordProperty("restarts", totals.nRestarts);
    RecordProperty("in_flight", totals.nInFlight);
    RecordProperty("to_confirm", totals.nToConfirm);
    RecordProperty("prompts", totals.nPrompts);
    RecordProperty("counted_ahead", totals.nCountedAhead);
}

// In direct mode with enough volume and no restarts the whole order goes out,
// one slice an order but the last, one slice per whole step of N since the base.
TEST_F(TaskProperty, DirectModeSendsTheWholeOrderOneSlicePerStep) {
    for (unsigned long long nSeed = 1; nSeed <= 2000 && !HasFailure(); ++nSeed) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        Now() = LocalTime(2024, 1, 2, 9, 0, 0);
        CRandom rnd(nSeed);
        CSimHost host;
        host.m_log.SetKeep(false);
        const int nStep = rnd.Range(1, 500);
        const int nPercent = rnd.Range(1, 100);
        const int nSlice = std::max(1, nStep * nPercent / 100);
        const int nTotal = rnd.Range(1, 200);
        host.m_request.m_eType = 1;
        host.m_request.m_nVol = nTotal;
        host.m_request.m_strProdID = "TXF.TF";
        host.m_request.m_fPrice = 100.0;
        CString strParam;
        strParam.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=%d_#F04=%d_#F05=%s", nStep, nPercent, kTaskId);
        CduVovidOvir_Pelk_POVCheckPrice* pTask = NewArmedTask(host, kRuleId, kTaskId, strParam, Now());
        ASSERT_NE(pTask, nullptr);

        const int nNeeded = (nTotal + nSlice - 1) / nSlice;
        double fBase = 0.0;  // the base as the rule defines it
        long long nSteps = 0;
        int nVolume = rnd.Range(0, 100000);
        for (int i = 0; i < 100000 && pTask->GetState() != TASK_COMPLETED; ++i) {
            TickSpec t;
            const int nKind = rnd.Range(1, 100);
            const int nIncrement = rnd.Range(0, 3 * nStep);
            bool bCounts = true;
            if (nKind <= 3) {
                t.nType = 0;
                bCounts = false;
                fBase = 0.0;
            } else if (nKind <= 8) {
                t.nTime = 143000;  // between the sessions
                bCounts = false;
            } else if (nKind <= 13) {
                t.pszSymbol = "IBM";
                t.nExchange = 3;
                bCounts = false;
            } else if (nKind <= 30) {
                t.nType = 2;
            }
            nVolume += nIncrement;
            t.nVol52 = nVolume;
            t.nVol51 = rnd.Range(0, nIncrement);
            int nExpectedSteps = 0;
            if (bCounts) {
                if (fBase == 0.0) fBase = nVolume - t.nVol51;
                if (nStep + fBase <= nVolume) {
                    nExpectedSteps = static_cast<int>(std::floor((nVolume - fBase) / nStep));
                    fBase += nExpectedSteps * static_cast<double>(nStep);
                }
            }
            const INT_PTR nOrdersBefore = pTask->m_arrOrder.GetSize();
            const int nSlicesBefore = static_cast<int>(host.m_panel.AllOrders().size());
            int nTriggered = 0;
            int nMode = 0;
            CString strId;
            const CQuoteBytes bytes = BuildTick(t);
            pTask->CheckTask(bytes.Record(), &nTriggered, &nMode, &strId);
            ASSERT_EQ(pTask->m_lots.dMarketTotalVol, fBase) << "record " << i;
            const int nMade = static_cast<int>(pTask->m_arrOrder.GetSize() - nOrdersBefore);
            const int nRemaining = nNeeded - nSlicesBefore - static_cast<int>(nOrdersBefore);
            ASSERT_EQ(nMade, std::min(nExpectedSteps, nRemaining)) << "record " << i;
            nSteps += nExpectedSteps;
            ASSERT_EQ(nTriggered, nExpectedSteps > 0 ? 1 : 0) << "record " << i;
            if (nTriggered) {
                Now() += 1;
                int nSent = 0;
                int nFlag2 = 0;
                int nDate = 0;
                int nTime = 0;
                LocalDateTime(Now(), nDate, nTime);
                pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
            }
            ASSERT_LE(pTask->m_status.m_nSentQty, nTotal);
        }
        EXPECT_EQ(pTask->GetState(), TASK_COMPLETED);
        const std::vector<SimSubmittedOrder> orders = host.m_panel.AllOrders();
        ASSERT_EQ(static_cast<int>(orders.size()), nNeeded);
        EXPECT_GE(nSteps, nNeeded);
        int nHanded = 0;
        for (size_t i = 0; i < orders.size(); ++i) {
            nHanded += orders[i].m_nQty;
            if (i + 1 < orders.size()) {
                EXPECT_EQ(orders[i].m_nQty, nSlice) << "order " << i;
            }
        }
        EXPECT_EQ(nHanded, nTotal);
        pTask->Release();
    }
}
