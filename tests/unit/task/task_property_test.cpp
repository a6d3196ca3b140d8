// Seeded random sequences of what a host does to a task: tick streams, sends
// at any time of day, stop and start, confirmation answers, and restarts from
// the status parameter string. Each sequence is reproducible from its seed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "trigger_fixture.h"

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

// One host with one task, restarted from its status string at will.
class CScenario {
public:
    CScenario(unsigned long long nSeed, bool bRestarts) : m_rnd(nSeed), m_bRestarts(bRestarts) {
        m_pHost.reset(new CSimHost());
        m_pHost->m_log.SetKeep(false);
        static const int steps[] = {50, 100, 200, 7, 1000, 3};
        static const int percents[] = {10, 25, 100, 3, 150, 50};
        m_nStep = m_rnd.Pick(steps);
        m_nPercent = m_rnd.Pick(percents);
        m_nSlice = std::max(1, m_nStep * m_nPercent / 100);
        m_nTotal = m_rnd.Range(0, 120);
        m_bDirect = m_rnd.Chance(50);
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
        CString strParam;
        strParam.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=%s_#F03=%d_#F04=%d_#F05=%s", m_bDirect ? "1" : "0",
                        m_nStep, m_nPercent, kTaskId);
        m_pTask = MakeTask(strParam);
    }
    ~CScenario() {
        if (m_pTask) m_pTask->Release();
    }
    CScenario(const CScenario&) = delete;
    CScenario& operator=(const CScenario&) = delete;

    CduVovidOvir_Pelk_POVCheckPrice* MakeTask(const CString& strParam) {
        return NewArmedTask(*m_pHost, kRuleId, TaskIdOfParam(strParam), strParam, Now());
    }

    int HandedLots() const {
        int n = 0;
        for (const SimSubmittedOrder& o : m_pHost->m_panel.AllOrders()) n += o.m_nQty;
        return n;
    }
    int PendingLots() const {
        int n = 0;
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i) n += m_pTask->m_arrOrder[i]->m_nQty;
        return n;
    }
    bool AnyPendingWithId(const CString& strId) const {
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i)
            if (strId.IsEmpty() || m_pTask->m_arrOrder[i]->m_strTriggerID.CompareNoCase(strId) == 0) return true;
        return false;
    }
    CString Section() {
        TaskRow row{};
        m_pTask->GetTaskRow(&row);
        const int n = row.m_strStatusParam.Find("_#F06=");
        return n < 0 ? CString() : row.m_strStatusParam.Mid(n + 6);
    }

    // Runs nOps random host actions; false with m_strFailure set on the first
    // broken promise.
    bool Run(int nOps) {
        for (int i = 0; i < nOps; ++i) {
            const int nPick = m_rnd.Range(1, 100);
            std::ostringstream what;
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
            else if (m_bRestarts)
                Restart(what);
            m_strTrace += what.str();
            if (!m_strFailure.empty()) return false;
            if (HandedLots() > m_nTotal) return Fail("more lots handed to the host than the order holds");
            if (m_pTask->m_pStatus->m_nSentQty + PendingLots() > std::max(m_nTotal, 0))
                return Fail("sent and pending lots pass the order");
            // Counted as sent exactly when handed to the host.
            if (m_pTask->m_pStatus->m_nSentQty != m_nSentAtStart + HandedLots() - m_nHandedAtStart)
                return Fail("the lots counted as sent are not the lots the host received");
        }
        return true;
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
        const int nState = m_pTask->GetState();
        const int nDispatchedBefore = m_pTask->m_nLotsDispatched;
        int nTriggered = 0;
        int nMode = 0;
        CString strId;
        const CQuoteBytes bytes = BuildTick(t);
        m_pTask->CheckTask(bytes.Record(), &nTriggered, &nMode, &strId);
        what << "tick(" << t.nType << "," << t.nVol52 << "," << t.nVol51 << ") ";
        const int nNow = m_pTask->GetState();
        if (nTriggered == 1) {
            m_arrIds.push_back(strId);
            if (m_pTask->m_pStatus->m_nPrevState != nState) Fail("a trigger did not keep the state it replaced");
            if (nMode == 1 && nNow != (nState | TASK_SENDING)) Fail("a direct trigger did not add the sending flag");
            if (nMode == 2) {
                int nExpected = nState | TASK_CONFIRMING;
                if (m_pTask->m_nLotsDispatched == TotalLots()) nExpected &= ~TASK_WATCHING;
                if (nNow != nExpected) Fail("a confirmed trigger did not follow the table");
            }
            if (nMode != (m_bDirect ? 1 : 2)) Fail("the trigger's mode is not the task's");
        } else if (nNow != nState || m_pTask->m_nLotsDispatched != nDispatchedBefore) {
            Fail("a record without a trigger changed the task");
        }
    }

    int TotalLots() const { return std::max(m_nTotal, 0); }

    void Send(std::ostringstream& what) {
        std::tm tm{};
        pov::LocalTime64(Now(), &tm);
        int nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
        int nTime = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
        if (m_rnd.Chance(40)) {
            // Any time of a neighbouring day, often right around midnight.
            const INT64 tOther = Now() + 86400LL * m_rnd.Range(-1, 1);
            pov::LocalTime64(tOther, &tm);
            nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
            nTime = m_rnd.Chance(50) ? (m_rnd.Chance(50) ? 235950 + m_rnd.Range(0, 9) : m_rnd.Range(0, 10))
                                     : m_rnd.Range(0, 23) * 10000 + m_rnd.Range(0, 59) * 100 + m_rnd.Range(0, 59);
        }
        // Now and then the host has no order panel at hand.
        const bool bNoPanel = m_rnd.Chance(8);
        if (bNoPanel) m_pTask->SetOrderPanel(nullptr);
        const int nState = m_pTask->GetState();
        const size_t nHandedBefore = m_pHost->m_panel.AllOrders().size();
        int nSent = -1;
        int nFlag2 = -1;
        const int r = m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        what << "send(" << nDate << "," << nTime << (bNoPanel ? ",no panel) " : ") ");
        if (bNoPanel) {
            m_pTask->SetOrderPanel(&m_pHost->m_panel);
            if (nSent != 0) Fail("a send without a panel says it sent");
        }
        if (r != 1 || nFlag2 != 1 || (nSent != 0 && nSent != 1)) Fail("a send did not answer as it should");
        // Due means: its local moment is not after the one given.
        const long long nGiven = nDate * 1000000LL + nTime;
        const std::vector<SimSubmittedOrder> handed = m_pHost->m_panel.AllOrders();
        for (size_t i = nHandedBefore; i < handed.size(); ++i)
            if (LocalMoment(handed[i].m_tSendTime) > nGiven) Fail("an order was handed over before its time");
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize() && !bNoPanel; ++i)
            if (LocalMoment(m_pTask->m_arrOrder[i]->m_tSendTime) <= nGiven) Fail("a due order was kept back");
        if (nSent != (handed.size() > nHandedBefore ? 1 : 0)) Fail("the sent flag does not say what was sent");
        const TaskStatus& s = *m_pTask->m_pStatus;
        if (s.m_nSentQty >= m_nTotal) {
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
        const int nState = m_pTask->GetState();
        const int nPrev = m_pTask->m_pStatus->m_nPrevState;
        const bool bStart = m_rnd.Chance(50);
        const int nArg = bStart ? m_rnd.Range(1, 3) : 0;
        m_pTask->SetStatusStartStop(nArg);
        what << "startstop(" << nArg << ") ";
        const TaskStatus& s = *m_pTask->m_pStatus;
        if (!bStart) {
            const bool bOk =
                nState == 0 ? s.m_nState == 0 && s.m_nPrevState == nPrev : s.m_nState == 0 && s.m_nPrevState == nState;
            if (!bOk) Fail("a stop did not follow the table");
        } else {
            if (s.m_nState != nPrev || m_pTask->dMarketTotalVol != 0.0) Fail("a start did not follow the table");
            for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i)
                if (m_pTask->m_arrOrder[i]->m_tSendTime != Now()) Fail("a start did not make the orders due");
        }
    }

    // The user's answer to a prompt: release (confirm) or cancel, by the
    // trigger's id in any case, or for all.
    void Answer(std::ostringstream& what, bool bRelease) {
        CString strId;
        if (!m_arrIds.empty() && m_rnd.Chance(80)) {
            strId = m_arrIds[m_rnd.Next() % m_arrIds.size()];
            if (m_rnd.Chance(50)) strId.MakeUpper();
        }
        const int nState = m_pTask->GetState();
        const bool bHad = !m_pTask->m_arrOrder.IsEmpty();
        const bool bMatch = AnyPendingWithId(strId);
        const int r = bRelease ? m_pTask->ReleaseOrders(strId) : m_pTask->CancelOrder(strId);
        what << (bRelease ? "release(" : "cancel(") << strId.GetString() << ") ";
        if (r != (bHad ? 1 : 0)) Fail("an answer gave the wrong result");
        const int nNow = m_pTask->GetState();
        if (bRelease) {
            if (nNow != (bMatch ? TASK_SENDING : nState)) Fail("a release did not follow the table");
        } else if (bHad && m_pTask->m_arrOrder.IsEmpty() && nState != TASK_ERROR_ORDER) {
            if (nNow != TASK_COMPLETED || m_pTask->m_pStatus->m_nPrevState != nState)
                Fail("a cancel that emptied the list is not state 8");
        } else if (nNow != nState) {
            Fail("a cancel changed the state");
        } else if (bMatch && AnyPendingWithId(strId)) {
            Fail("a cancel left a selected order");
        }
    }

    // The host restarts: a new task from the row's status parameter string.
    void Restart(std::ostringstream& what) {
        TaskRow row{};
        m_pTask->GetTaskRow(&row);
        const CString strSaved = row.m_strStatusParam;
        const std::vector<std::string> saved = SplitItems(Section());
        const int nCount = m_pTask->m_pStatus->m_nSentCount;
        // What the rebuilt task must hold: the saved orders, except that none
        // may take the order past its total once the sent lots are counted
        // as whole slices.
        const long long nSentAsSlices = std::min<long long>(TotalLots(), std::max(0LL, 1LL * nCount * m_nSlice));
        int nLeft = TotalLots() - static_cast<int>(nSentAsSlices);
        std::vector<SavedOrder> expected;
        std::vector<SavedOrder> before;
        for (size_t i = 2; i + 1 < saved.size(); i += 2) {
            int nQty = std::atoi(saved[i].c_str());
            before.push_back(SavedOrder{nQty, saved[i + 1]});
            if (nQty < 1 || nLeft < 1) continue;
            nQty = std::min(nQty, nLeft);
            nLeft -= nQty;
            expected.push_back(SavedOrder{nQty, saved[i + 1]});
        }
        // Every sent order but the last being one slice, nothing may be lost.
        if (HandedLots() == nSentAsSlices && expected != before) {
            Fail("a restart lost pending orders");
            return;
        }
        if (expected != before) ++m_nTrimmed;
        m_pTask->Release();
        m_pTask = MakeTask(strSaved);
        ++m_nRestarts;
        m_nSentAtStart = m_pTask->m_pStatus->m_nSentQty;
        m_nHandedAtStart = HandedLots();
        what << "restart ";
        const std::vector<std::string> again = SplitItems(Section());
        std::vector<SavedOrder> rebuilt;
        for (size_t i = 2; i + 1 < again.size(); i += 2)
            rebuilt.push_back(SavedOrder{std::atoi(again[i].c_str()), again[i + 1]});
        if (rebuilt != expected) {
            std::ostringstream os;
            os << "restored orders differ: saved " << ::testing::PrintToString(before) << " expected "
               << ::testing::PrintToString(expected) << " got " << ::testing::PrintToString(rebuilt);
            Fail(os.str().c_str());
            return;
        }
        if (again.empty() || saved.empty() || again[0] != saved[0]) Fail("the sent count did not come back");
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i)
            if (m_pTask->m_arrOrder[i]->m_tSendTime != Now() || !m_pTask->m_arrOrder[i]->m_strTriggerID.IsEmpty())
                Fail("a rebuilt order is not due now without a trigger id");
        const int nState = m_pTask->GetState();
        const int nSentQty = m_pTask->m_pStatus->m_nSentQty;
        const int nExpected = !expected.empty() ? (TASK_WATCHING | TASK_SENDING)
                                                : (nSentQty >= m_nTotal ? TASK_COMPLETED : TASK_WATCHING);
        if (nState != nExpected || m_pTask->m_pStatus->m_nPrevState != TASK_WATCHING)
            Fail("a rebuilt task's state does not follow the table");
        if (nSentQty != nSentAsSlices) Fail("the rebuilt task's sent lots are not the slices sent");
    }

    bool Fail(const char* pszWhy) {
        if (m_strFailure.empty()) m_strFailure = pszWhy;
        return false;
    }

    CRandom m_rnd;
    bool m_bRestarts;
    std::unique_ptr<CSimHost> m_pHost;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
    int m_nStep = 0;
    int m_nPercent = 0;
    int m_nSlice = 0;
    int m_nTotal = 0;
    bool m_bDirect = false;
    int m_nVolume = 0;
    std::vector<CString> m_arrIds;
    std::string m_strFailure;
    std::string m_strTrace;
    int m_nSentAtStart = 0;    // the task's sent lots when it was (re)built
    int m_nHandedAtStart = 0;  // the lots the host had received by then
    int m_nRestarts = 0;
    int m_nTrimmed = 0;
};

class TaskProperty : public TaskFixture {
protected:
    // Runs one seed; the failure message carries the seed and the actions.
    void RunSeed(unsigned long long nSeed, int nOps, int* pRestarts = nullptr, int* pTrimmed = nullptr) {
        Now() = LocalTime(2024, 1, 2, 9, 0, 0);
        GuidCounter() = 0;
        CScenario scenario(nSeed, true);
        const bool bOk = scenario.Run(nOps);
        EXPECT_TRUE(bOk) << "seed " << nSeed << ": " << scenario.m_strFailure << "\n  after: " << scenario.m_strTrace;
        if (pRestarts) *pRestarts += scenario.m_nRestarts;
        if (pTrimmed) *pTrimmed += scenario.m_nTrimmed;
    }
};

}  // namespace

// Seeds that found faults while the task was written, each with what it found.
const unsigned long long kRegressionSeeds[] = {
    321,   // an order stamped just before midnight stayed pending after it
    2,     // a restart counted no lot as sent and handed the order over again
    111,   // a restart left its rebuilt orders out of the lots put into orders
    1971,  // a stored order larger than what was left came back whole
    67,    // orders without an order panel were counted as sent
};

TEST_F(TaskProperty, RegressionSeeds) {
    for (unsigned long long nSeed : kRegressionSeeds) RunSeed(nSeed, 60);
}

TEST_F(TaskProperty, RestartsNeverOverfillAndKeepThePendingOrders) {
    int nRestarts = 0;
    int nTrimmed = 0;
    for (unsigned long long nSeed = 1; nSeed <= 3000; ++nSeed) {
        RunSeed(nSeed, 60, &nRestarts, &nTrimmed);
        if (HasFailure()) break;
    }
    // The sequences must really restart tasks with orders in flight.
    EXPECT_GT(nRestarts, 10000);
    RecordProperty("restarts", nRestarts);
    RecordProperty("trimmed", nTrimmed);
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
            ASSERT_EQ(pTask->dMarketTotalVol, fBase) << "record " << i;
            const int nMade = static_cast<int>(pTask->m_arrOrder.GetSize() - nOrdersBefore);
            const int nRemaining = nNeeded - nSlicesBefore - static_cast<int>(nOrdersBefore);
            ASSERT_EQ(nMade, std::min(nExpectedSteps, nRemaining)) << "record " << i;
            nSteps += nExpectedSteps;
            ASSERT_EQ(nTriggered, nExpectedSteps > 0 ? 1 : 0) << "record " << i;
            if (nTriggered) {
                Now() += 1;
                int nSent = 0;
                int nFlag2 = 0;
                std::tm tm{};
                pov::LocalTime64(Now(), &tm);
                pTask->CheckSendOrder((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday,
                                      tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec, &nSent, &nFlag2);
            }
            ASSERT_LE(pTask->m_pStatus->m_nSentQty, nTotal);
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
