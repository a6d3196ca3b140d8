// Seeded random sequences of what a host does to a task: tick streams, sends
// at any time of day and in any state, stop and start, confirmation answers,
// host cancels, live reloads, and restarts from the status parameter string:
// the task's own, edited by hand, cut, damaged, or read back with other
// settings or another lot unit. Each sequence is reproducible from its seed.
//
// The model is the host's own ledger: what its order panel received (lots,
// and units at the lot unit of the moment), which prompts it showed and how
// the user answered them, when it stopped and started the task, and what the
// status strings it kept record. Nothing of the plug-in's rules is copied
// into it: the assertions are the promises a host can check from its side.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

#include "driven_task.h"
#include "support/res_text.h"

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

// YYYYMMDDhhmmss of a time in the tests' zone, worked out without the library.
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

// The mixes of host actions. The first is the one the regression seeds were
// found with, draw for draw; the second opens several prompts at once in
// confirmation mode and answers them in any order, late or while stopped,
// and restarts from strings edited by hand as well as from the task's own;
// the third adds what an adversarial host does: sends to a stopped task,
// cancels in direct mode, live reloads, and restarts from cut or damaged
// strings, or with other settings or another lot unit (one kind of the two
// per sequence).
enum Mix { MIX_FIRST, MIX_PROMPTS, MIX_ADVERSARY };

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
        const int nTotal = m_rnd.Range(0, 120);
        m_bDirect = m_rnd.Chance(eMix == MIX_FIRST ? 50 : 20);
        CSimOrderRequest& r = m_pHost->m_request;
        r.m_strProdID = "TXF.TF";
        r.m_eBS = m_rnd.Chance(50) ? 'B' : 'S';
        r.m_eCond = 'R';
        if (m_rnd.Chance(50)) {
            r.m_eType = 1;  // one contract a lot
            r.m_nVol = nTotal;
        } else {
            r.m_eType = 0;  // 1000 shares a lot, an odd lot that does not count
            r.m_nVol = nTotal * 1000 + m_rnd.Range(0, 999);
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
            m_bExact = false;
        }
        if (eMix == MIX_ADVERSARY) m_bChangesSettings = m_rnd.Chance(50);
        m_pDriven->Arm(strParam);
        AfterBuild(false);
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
    // What the host reads of the task: its status record and its row.
    TaskStatus Status() const {
        TaskStatus s;
        Task().GetTaskStatus(&s);
        return s;
    }
    TaskRow Row() const {
        TaskRow row{};
        Task().GetTaskRow(&row);
        return row;
    }
    int Unit() const {
        CSimOrderRequest& r = m_pHost->m_request;
        return m_pHost->m_contractInfo.GetLotUnit(r.m_eType, r.m_eTT, r.m_strProdID);
    }
    long long OrderUnits() const { return m_pHost->m_request.m_nVol; }
    // The slice the settings of the moment give, as the panel shows it.
    int Slice() const { return std::max(1, m_nStep * m_nPercent / 100); }

    // Runs nOps random host actions; false with m_strFailure set on the first
    // broken promise.
    bool Run(int nOps) {
        for (int i = 0; i < nOps; ++i) {
            std::ostringstream what;
            const long long nUnitsBefore = m_pDriven->ReceivedUnits();
            const size_t nPromptsBefore = m_pDriven->Prompts().size();
            if (m_eMix == MIX_FIRST)
                StepFirstMix(what);
            else if (m_eMix == MIX_PROMPTS)
                StepPromptsMix(what);
            else
                StepAdversaryMix(what);
            m_strTrace += what.str();
            // POV_PROP_TRACE set: the state after each action too.
            if (std::getenv("POV_PROP_TRACE")) m_strTrace += "[" + std::to_string(Task().GetState()) + "] ";
            if (m_strFailure.empty()) CheckHostSide(nUnitsBefore, nPromptsBefore);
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
    void StepAdversaryMix(std::ostringstream& what) {
        const int nPick = m_rnd.Range(1, 100);
        if (nPick <= 38)
            Tick(what);
        else if (nPick <= 50)
            Send(what);
        else if (nPick <= 54)
            Advance(what);
        else if (nPick <= 62)
            StopStart(what);
        else if (nPick <= 70)
            AnswerPrompt(what, m_rnd.Chance(60));
        else if (nPick <= 74)
            Answer(what, false);  // a cancel by any id, or of all, in either mode
        else if (nPick <= 78)
            Reload(what);
        else if (nPick <= 86)
            Restart(what, false);
        else if (m_bChangesSettings)
            RestartChanged(what);
        else
            RestartCutOrDamaged(what);
    }

    // After every action, from the host's side.
    void CheckHostSide(long long nUnitsBefore, size_t nPromptsBefore) {
        const long long nUnits = m_pDriven->ReceivedUnits();
        // (A reload that says nothing went out, into a task that counts
        // nothing, after units did go out, is the host's own untruth.)
        if (nUnits - m_nLostUnits > OrderUnits()) {
            Fail("more units reached the order panel than the order holds");
            return;
        }
        if (m_pDriven->UnconfirmedOrders() != 0) Fail("an order reached the panel without a yes or a start");
        const TaskStatus s = Status();
        const TaskRow row = Row();
        const int nState = s.m_nState;
        if (m_bEnded) {
            // A no or a cancel ended the order: it stays ended.
            if (nUnits != nUnitsBefore) Fail("an ended order sent again");
            if (m_pDriven->Prompts().size() != nPromptsBefore) Fail("an ended order prompted again");
            if (nState != TASK_COMPLETED && nState != TASK_STOPPED && nState != TASK_ERROR_ORDER)
                Fail("an ended order is neither completed nor stopped");
        }
        if (m_bRefused) {
            if (nUnits != nUnitsBefore) Fail("a refused string sent orders");
            if (nState != TASK_ERROR_ORDER && nState != TASK_STOPPED) Fail("a refused string left the error state");
            if (nState == TASK_ERROR_ORDER && row.m_strStateText != ResText(IDS_STATE_ERROR))
                Fail("the row of a refused string does not say so");
            return;
        }
        if (m_bStopped && nState != TASK_STOPPED) Fail("a stopped task is not stopped");
        if (m_bStopped && nUnits != nUnitsBefore) Fail("a stopped task sent orders");
        // A prompt the user has not answered shows in the row, unless the
        // task is sending (which the row names first) or stopped.
        if (!m_setOpen.empty() && nState != TASK_STOPPED && (nState & TASK_SENDING) == 0 &&
            row.m_strStateText != ResText(IDS_STATE_CONFIRM))
            Fail("a prompt waits and the row does not say so");
        // Every unit the panel received is counted as sent, the lots rounded
        // up; from the task's own strings with one lot unit, exactly.
        // (An order has no more lots than its units make whole lots of the
        // unit of the moment.)
        const long long nUnit = std::max(Unit(), 1);
        const long long nCountedUnits = static_cast<long long>(row.m_nSentQty) * nUnit;
        if (nCountedUnits < std::min(nUnits - m_nLostUnits, OrderUnits() / nUnit * nUnit))
            Fail("the task counts fewer lots sent than the panel received");
        if (m_bExact && nCountedUnits != nUnits) Fail("the task counts other lots sent than the panel received");
        // The string the host keeps records what reached the panel.
        const std::vector<std::string> items = SplitItems(Section(row));
        if (items.empty() || items.back().empty() || items.back()[0] != 'U') {
            Fail("the status string has no record of what went out");
        } else if (m_bExact && std::atoll(items.back().c_str() + 1) != nUnits) {
            Fail("the status string records other units than the panel received");
        }
        // (This host's tick table has prices on both sides of 0.)
        for (double fPrice : m_pDriven->ReceivedPrices())
            if (!std::isfinite(fPrice)) Fail("an order reached the panel without a price");
    }
    static CString Section(const TaskRow& row) {
        const int n = row.m_strStatusParam.Find("_#F06=");
        return n < 0 ? CString() : row.m_strStatusParam.Mid(n + 6);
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
        const CheckResult r = m_pDriven->Tick(t);
        what << "tick(" << t.nType << "," << t.nVol52 << "," << t.nVol51 << ") ";
        if (r.nTriggered == 1) {
            m_arrIds.push_back(r.strTriggerID);
            if (r.nMode == 1 && !m_bDirect) Fail("a trigger to confirm was queued for sending");
            if (r.nMode == 2 && m_bDirect) Fail("a direct trigger asked for a confirmation");
            if (r.nMode == 2) m_setOpen.insert(Lower(r.strTriggerID));
        }
        if (m_bStopped && r.nTriggered == 1) Fail("a stopped task triggered");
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
        const long long nOrdersBefore = m_pDriven->ReceivedOrders();
        int nSent = -1;
        int nFlag2 = -1;
        const int r = Task().CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        what << "send(" << nDate << "," << nTime << (bNoPanel ? ",no panel) " : ") ");
        if (bNoPanel) {
            Task().SetOrderPanel(&m_pHost->m_panel);
            if (nSent != 0) Fail("a send without a panel says it sent");
        }
        if (r != 1 || nFlag2 != 1 || (nSent != 0 && nSent != 1)) Fail("a send did not answer as it should");
        if (nSent != (m_pDriven->ReceivedOrders() > nOrdersBefore ? 1 : 0))
            Fail("the sent flag does not say what was sent");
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
        const bool bStart = m_rnd.Chance(50);
        const int nArg = bStart ? m_rnd.Range(1, 3) : 0;
        const int nState = Task().GetState();
        if (bStart)
            m_pDriven->Start(nArg);
        else
            m_pDriven->Stop();
        what << "startstop(" << nArg << ") ";
        if (m_bRefused) return;
        if (!bStart) {
            m_bStopped = true;
            return;
        }
        m_bStopped = false;
        // A start releases every prompt shown so far.
        m_setOpen.clear();
        if (Task().GetState() == TASK_STOPPED) Fail("a start left the task stopped");
        if (nState == TASK_COMPLETED && Task().GetState() != TASK_COMPLETED) Fail("a start undid a completion");
    }

    static std::string Lower(const CString& s) {
        std::string out(s.GetString());
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return out;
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
        const int nResult = m_pDriven->AnswerId(strId, bRelease);
        what << (bRelease ? "release(" : "cancel(") << strId.GetString() << ") ";
        if (strId.IsEmpty())
            m_setOpen.clear();
        else
            m_setOpen.erase(Lower(strId));
        // (A cancel that finds nothing pending answers 0 and ends nothing.)
        if (m_bRefused || bRelease || nResult == 0) return;
        // A cancel that leaves the task completed (or, stopped, completed at
        // its start) has ended the order.
        const int nNow = Task().GetState();
        if (nNow == TASK_COMPLETED && nState != TASK_COMPLETED) m_bEnded = true;
        if (nNow == TASK_STOPPED && Status().m_nPrevState == TASK_COMPLETED) m_bEnded = true;
    }

    // The live task given its own arming string and a section again.
    void Reload(std::ostringstream& what) {
        const int nSentBefore = Row().m_nSentQty;
        const int nCountBefore = Status().m_nSentCount;
        const bool bHanded = !m_bRefused && (nSentBefore > 0 || nCountBefore > 0 || m_bEnded);
        const CString strParam = ParamOf("0,2024/01/02_09:00:00,");
        const int nHow = m_rnd.Range(0, 2);
        if (nHow == 0) {
            m_pDriven->ReloadWithSetTaskData(strParam);
        } else if (nHow == 1) {
            m_pDriven->ReloadWithLoadParam(strParam);
        } else {
            CStringArray arrItems;
            arrItems.Add("0");
            arrItems.Add("2024/01/02_09:00:00");
            Task().RestoreOrders(&arrItems);
        }
        what << "reload(" << nHow << ") ";
        if (!bHanded) {
            // Nothing went out yet: the reload may be a rebuild, and what was
            // pending (never sent) may be gone.
            m_setOpen.clear();
            m_bStopped = false;
            m_bEnded = false;
            m_nLostUnits = m_pDriven->ReceivedUnits();
            m_bExact = m_bExact && m_nLostUnits == 0;
            AfterBuild(true);
            return;
        }
        if (Row().m_nSentQty < nSentBefore || Status().m_nSentCount < nCountBefore)
            Fail("a live reload lowered what the task counts as sent");
    }

    // The host restarts: a new task from the row's status parameter string,
    // or from that string edited by hand.
    void Restart(std::ostringstream& what, bool bEdited) {
        CString strParam = m_pDriven->StatusParam();
        if (bEdited) {
            const std::string strSection = EditedSection(Status().m_nSentCount);
            strParam = ParamOf(strSection.c_str());
            what << "edited(" << strSection << ") ";
            // A hand-written section counts sent orders only: as whole
            // slices, which is never less than went out, but not exact; and
            // it says nothing of an order ended before.
            m_bExact = false;
            m_bEnded = false;
        }
        RestartFrom(what, strParam);
    }
    // A restart with other settings or another lot unit.
    void RestartChanged(std::ostringstream& what) {
        const CString strSaved = m_pDriven->StatusParam();
        static const int percents[] = {1, 3, 10, 25, 100, 150};
        if (m_rnd.Chance(50)) {
            CString strOld;
            strOld.Format("_#F04=%d", m_nPercent);
            m_nPercent = m_rnd.Pick(percents);
            CString strNew;
            strNew.Format("_#F04=%d", m_nPercent);
            CString strParam = strSaved;
            strParam.Replace(strOld, strNew);
            what << "percent(" << m_nPercent << ") ";
            RestartFrom(what, strParam);
        } else {
            static const int units[] = {1, 10, 100, 1000, 7};
            const int nUnit = m_rnd.Pick(units);
            m_pHost->m_contractInfo.SetLotUnitOverride(nUnit);
            // Lots of another unit are counted up to whole lots of this one.
            m_bExact = false;
            what << "unit(" << nUnit << ") ";
            RestartFrom(what, strSaved);
        }
    }
    // A restart from the task's own string cut anywhere in its section, or
    // with what it says was sent damaged.
    void RestartCutOrDamaged(std::ostringstream& what) {
        const CString strSaved = m_pDriven->StatusParam();
        const int nSection = strSaved.Find("_#F06=") + 6;
        CString strParam;
        bool bDamaged = false;
        if (m_rnd.Chance(60)) {
            const int nCut = m_rnd.Range(nSection, strSaved.GetLength());
            strParam = strSaved.Left(nCut);
            what << "cut(" << strParam.Mid(nSection).GetString() << ") ";
        } else {
            static const char* const kCounts[] = {"-2", "nan", "0x2", " 2", "", "1e3"};
            const int nComma = strSaved.Find(',', nSection);
            strParam = strSaved.Left(nSection) + m_rnd.Pick(kCounts) + strSaved.Mid(nComma);
            if (m_rnd.Chance(30)) strParam = strSaved + "_#F06=0,2024/01/02_09:00:00,";
            what << "damaged(" << strParam.Mid(nSection).GetString() << ") ";
            bDamaged = true;
        }
        // (A refused string comes back as it was given, damage and all: cut,
        // it may be whole again.)
        const bool bOwn = !m_bRefused;
        RestartFrom(what, strParam);
        // The task's sections announce their record: any cut is seen.
        if (bOwn && bDamaged && !m_bRefused) Fail("a damaged sent count was read");
        if (bOwn && !bDamaged && strParam != strSaved && !m_bRefused) Fail("a cut section was read");
    }
    void RestartFrom(std::ostringstream& what, const CString& strParam) {
        m_pDriven->RestartFrom(strParam);
        what << "restart ";
        ++m_nRestarts;
        // Prompts of the old task are gone: its orders to confirm are offered
        // again under new ids.
        m_setOpen.clear();
        m_bStopped = false;
        AfterBuild(true);
    }
    void AfterBuild(bool bRestart) {
        m_nOrdersAtBuild = m_pDriven->ReceivedOrders();
        const int nState = Task().GetState();
        m_bRefused = nState == TASK_ERROR_ORDER;
        if (m_bRefused) ++m_nRefusals;
        if (bRestart && !m_bRefused && Task().GetState() & (TASK_SENDING | TASK_CONFIRMING)) ++m_nRestartsInFlight;
        if (bRestart && !m_bRefused && (Task().GetState() & TASK_CONFIRMING)) ++m_nRestartsToConfirm;
        if (m_bEnded && !m_bRefused && nState != TASK_COMPLETED) Fail("an ended order came back after a restart");
    }

    // A status section edited by hand: a sent count raised (never lowered
    // below what went out, or the string itself would lie about progress),
    // and pending orders of any size and price. A floor below 0: nothing went
    // out yet, and any count may stand.
    std::string EditedSection(int nCountFloor) {
        std::string s;
        const int nCount = std::max(nCountFloor, 0) + m_rnd.Range(0, 3);
        s = std::to_string(nCountFloor < 0 && m_rnd.Chance(50) ? m_rnd.Range(1, 9) : nCount) + ",2024/01/02_09:00:00,";
        static const char* const kPrices[] = {"17500.0000", "nan", "inf", "-7", "1e308", "-inf", "abc", "33.2500"};
        const int nOrders = m_rnd.Chance(10) ? 200 : m_rnd.Range(0, 6);
        for (int i = 0; i < nOrders; ++i) {
            int nQty = 1;
            switch (m_rnd.Range(0, 6)) {
                case 0:
                    nQty = Slice() + m_rnd.Range(1, 50);
                    break;
                case 1:
                    nQty = static_cast<int>(OrderUnits()) + m_rnd.Range(0, 10);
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
                    nQty = m_rnd.Range(1, Slice());
                    break;
            }
            s += std::to_string(nQty) + "," + m_rnd.Pick(kPrices) + ",";
        }
        return s;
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
    bool m_bDirect = false;
    bool m_bChangesSettings = false;
    int m_nVolume = 0;
    std::vector<CString> m_arrIds;
    std::set<std::string> m_setOpen;  // prompts shown and not answered, in lower case
    bool m_bStopped = false;          // stopped by the host and not started since
    bool m_bEnded = false;            // a no or a cancel ended the order
    bool m_bRefused = false;          // the string the task was built from was refused
    bool m_bExact = true;             // every string so far the task's own, with one lot unit
    long long m_nLostUnits = 0;       // units sent before a reload said none had been
    long long m_nOrdersAtBuild = 0;
    std::string m_strFailure;
    std::string m_strTrace;
    int m_nRestarts = 0;
    int m_nRestartsInFlight = 0;   // restarts with orders pending
    int m_nRestartsToConfirm = 0;  // of those, confirmation-mode tasks
    int m_nRefusals = 0;
};

struct RunTotals {
    int nRestarts = 0;
    int nInFlight = 0;
    int nToConfirm = 0;
    int nPrompts = 0;
    int nRefusals = 0;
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
        pTotals->nPrompts += static_cast<int>(scenario.m_pDriven->Prompts().size());
        pTotals->nRefusals += scenario.m_nRefusals;
    }
};

}  // namespace

// Seeds that found faults, each with what it found (the first five under the
// task's own rules, which an earlier form of this test checked).
const unsigned long long kFirstMixSeeds[] = {
    321,   // an order stamped just before midnight stayed pending after it
    2,     // a restart counted no lot as sent and handed the order over again
    111,   // a restart left its rebuilt orders out of the lots put into orders
    1971,  // a stored order larger than what was left came back whole
    67,    // orders without an order panel were counted as sent
    325,   // 108 lots counted, 16 received: slices of 100 of 108, the last order
           // of 8 went out first and a restart counted it as a whole slice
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
    // The sequences must really restart tasks with orders in flight.
    EXPECT_GT(totals.nInFlight, 1000);
    RecordProperty("restarts", totals.nRestarts);
    RecordProperty("in_flight", totals.nInFlight);
}

TEST_F(TaskProperty, PromptsAnsweredInAnyOrderAndEditedStringsNeverOverfill) {
    RunTotals totals;
    for (unsigned long long nSeed = 1; nSeed <= 2000 && !HasFailure(); ++nSeed)
        RunSeed(nSeed, MIX_PROMPTS, 80, &totals);
    // Restarts of confirmation-mode tasks with orders waiting, and many prompts.
    EXPECT_GT(totals.nToConfirm, 1000);
    EXPECT_GT(totals.nPrompts, 5000);
    RecordProperty("restarts", totals.nRestarts);
    RecordProperty("to_confirm", totals.nToConfirm);
    RecordProperty("prompts", totals.nPrompts);
}

TEST_F(TaskProperty, AnAdversarialHostNeverGetsMoreThanTheOrderOrWhatTheUserRefused) {
    RunTotals totals;
    for (unsigned long long nSeed = 1; nSeed <= 2000 && !HasFailure(); ++nSeed)
        RunSeed(nSeed, MIX_ADVERSARY, 80, &totals);
    // Cut and damaged strings that were refused, and restarts in flight.
    EXPECT_GT(totals.nRefusals, 200);
    EXPECT_GT(totals.nInFlight, 500);
    RecordProperty("restarts", totals.nRestarts);
    RecordProperty("refusals", totals.nRefusals);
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
            const INT_PTR nOrdersBefore = pTask->PendingCount();
            const int nSlicesBefore = static_cast<int>(host.m_panel.AllOrders().size());
            int nTriggered = 0;
            int nMode = 0;
            CString strId;
            const CQuoteBytes bytes = BuildTick(t);
            pTask->CheckTask(bytes.Record(), &nTriggered, &nMode, &strId);
            ASSERT_EQ(pTask->Lots().dMarketTotalVol, fBase) << "record " << i;
            const int nMade = static_cast<int>(pTask->PendingCount() - nOrdersBefore);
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
            ASSERT_LE(StatusOf(*pTask).m_nSentQty, nTotal);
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
