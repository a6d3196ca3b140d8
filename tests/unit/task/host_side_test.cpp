// Short scenarios driven as the host drives a task, judged by what reached the
// simulated order panel: prompts answered in any order, stops between them,
// restarts from status strings written by the task or by hand, and settings
// or quotes that would make one record order far more than the order holds.
#include <cmath>
#include <functional>

#include "driven_task.h"
#include "support/res_text.h"

using namespace task_test;

namespace {

enum ActKind {
    ACT_TICK,
    ACT_TICK_ONLY,  // CheckTask and nothing else: the host sends later, or cancels first
    ACT_YES,
    ACT_NO,
    ACT_STOP,
    ACT_START,
    ACT_RESTART,
    ACT_SEND,        // CheckSendOrder whatever the state says
    ACT_CANCEL_ALL,  // CancelOrder with the empty id
    ACT_RELOAD,      // the live task given its arming string and a section again
    ACT_LOT_UNIT,    // the host's lot unit from now on
    ACT_EXPECT
};

// How a reload reaches the live task.
enum ReloadKind { RELOAD_SET_TASK_DATA, RELOAD_LOAD_PARAM, RELOAD_RESTORE_ORDERS };

// One thing the host does, or a look at what the panel holds so far.
struct Act {
    explicit Act(ActKind e) : eKind(e) {}
    ActKind eKind;
    TickSpec tick;          // ACT_TICK
    int nPrompt = 0;        // ACT_YES, ACT_NO: the prompt, in the order shown
    long long nLots = -1;   // ACT_EXPECT: lots the panel holds
    int nState = -1;        // ACT_EXPECT: the task's state, -1 for any
    int nPrompts = -1;      // ACT_EXPECT: prompts shown so far, -1 for any
    long long nUnits = -1;  // ACT_EXPECT: units the panel holds, -1 for any
    UINT nStateText = 0;    // ACT_EXPECT: the row's state text, 0 for any
    // ACT_RESTART: the stored string as the host hands it back, edited.
    std::function<CString(const CString&)> edit;
    ReloadKind eReload = RELOAD_SET_TASK_DATA;  // ACT_RELOAD
    const char* pszSection = nullptr;           // ACT_RELOAD: F06
    int nLotUnit = 1;                           // ACT_LOT_UNIT
    std::vector<double> prices;                 // ACT_EXPECT: the prices the panel received, in order
};

Act Tick(int nVol52, int nVol51 = 0) {
    Act a(ACT_TICK);
    a.tick = VolumeTick(nVol52, nVol51);
    return a;
}
// A record before the day session opens, turned away by the session check.
Act EarlyNewDay() {
    Act a(ACT_TICK);
    a.tick.nType = 0;
    a.tick.nTime = 80000;
    return a;
}
Act Yes(int nPrompt) {
    Act a(ACT_YES);
    a.nPrompt = nPrompt;
    return a;
}
Act No(int nPrompt) {
    Act a(ACT_NO);
    a.nPrompt = nPrompt;
    return a;
}
Act TickOnly(int nVol52, int nVol51 = 0) {
    Act a(ACT_TICK_ONLY);
    a.tick = VolumeTick(nVol52, nVol51);
    return a;
}
Act Stop() { return Act(ACT_STOP); }
Act Start() { return Act(ACT_START); }
Act Restart() { return Act(ACT_RESTART); }
// A restart from the stored string with one text of it replaced.
Act RestartReplacing(const char* pszOld, const char* pszNew) {
    Act a(ACT_RESTART);
    a.edit = [pszOld, pszNew](const CString& s) {
        CString out = s;
        out.Replace(pszOld, pszNew);
        return out;
    };
    return a;
}
Act Send() { return Act(ACT_SEND); }
Act CancelAll() { return Act(ACT_CANCEL_ALL); }
Act Reload(ReloadKind e, const char* pszSection) {
    Act a(ACT_RELOAD);
    a.eReload = e;
    a.pszSection = pszSection;
    return a;
}
Act LotUnit(int nUnit) {
    Act a(ACT_LOT_UNIT);
    a.nLotUnit = nUnit;
    return a;
}
Act ExpectRow(long long nLots, int nState, UINT nStateText) {
    Act a(ACT_EXPECT);
    a.nLots = nLots;
    a.nState = nState;
    a.nStateText = nStateText;
    return a;
}
Act ExpectPrices(long long nLots, std::vector<double> prices) {
    Act a(ACT_EXPECT);
    a.nLots = nLots;
    a.prices = std::move(prices);
    return a;
}
Act ExpectUnits(long long nUnits, int nState = -1) {
    Act a(ACT_EXPECT);
    a.nUnits = nUnits;
    a.nState = nState;
    return a;
}
Act Expect(long long nLots, int nState = -1, int nPrompts = -1) {
    Act a(ACT_EXPECT);
    a.nLots = nLots;
    a.nState = nState;
    a.nPrompts = nPrompts;
    return a;
}

// Ticks from nFrom to nTo (both included) in steps of nBy lots.
std::vector<Act> Ticks(int nFrom, int nTo, int nBy) {
    std::vector<Act> out;
    for (int n = nFrom; n <= nTo; n += nBy) out.push_back(Tick(n));
    return out;
}

struct Case {
    const char* pszName;
    int nTotal;  // contracts of TXF.TF, one a lot
    const char* pszDirect;
    const char* pszStep;
    const char* pszPercent;
    const char* pszStatus;  // F06, or nullptr
    std::vector<Act> acts;
    int nClaimed = 0;  // lots the stored section says went out before
};

std::vector<Act> Join(std::initializer_list<std::vector<Act>> parts) {
    std::vector<Act> out;
    for (const std::vector<Act>& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class HostSide : public TriggerFixture {
protected:
    // The case's acts, one second apart, with the panel's lots (and units)
    // checked against the order after each.
    void Run(const Case& c) {
        SCOPED_TRACE(c.pszName);
        m_host.m_request.m_nVol = c.nTotal;
        m_host.m_contractInfo.ClearOverride();
        CDrivenTask host(m_host);
        host.Arm(ParamString(c.pszDirect, c.pszStep, c.pszPercent, c.pszStatus));
        for (size_t i = 0; i < c.acts.size(); ++i) {
            const Act& a = c.acts[i];
            SCOPED_TRACE("act " + std::to_string(i));
            Now() += 1;
            switch (a.eKind) {
                case ACT_TICK:
                    host.Tick(a.tick);
                    break;
                case ACT_TICK_ONLY:
                    host.SetRoutine(false);
                    host.Tick(a.tick);
                    host.SetRoutine(true);
                    break;
                case ACT_YES:
                case ACT_NO:
                    host.Answer(static_cast<size_t>(a.nPrompt), a.eKind == ACT_YES);
                    break;
                case ACT_STOP:
                    host.Stop();
                    break;
                case ACT_START:
                    host.Start();
                    break;
                case ACT_RESTART:
                    host.RestartFrom(a.edit ? a.edit(host.StatusParam()) : host.StatusParam());
                    break;
                case ACT_SEND:
                    host.SendNow();
                    break;
                case ACT_CANCEL_ALL:
                    host.AnswerId(CString(), false);
                    break;
                case ACT_RELOAD: {
                    const CString strParam = ParamString(c.pszDirect, c.pszStep, c.pszPercent, a.pszSection);
                    if (a.eReload == RELOAD_SET_TASK_DATA) {
                        host.ReloadWithSetTaskData(strParam);
                    } else if (a.eReload == RELOAD_LOAD_PARAM) {
                        EXPECT_EQ(host.ReloadWithLoadParam(strParam), 1);
                    } else {
                        CStringArray arrItems;
                        arrItems.Add("0");
                        arrItems.Add("t");
                        EXPECT_EQ(host.Task()->RestoreOrders(&arrItems), 0);
                    }
                    host.SendWhileSending();
                    break;
                }
                case ACT_LOT_UNIT:
                    m_host.m_contractInfo.SetLotUnitOverride(a.nLotUnit);
                    break;
                case ACT_EXPECT:
                    if (a.nLots >= 0) {
                        EXPECT_EQ(host.ReceivedLots(), a.nLots);
                    }
                    if (a.nUnits >= 0) {
                        EXPECT_EQ(host.ReceivedUnits(), a.nUnits);
                    }
                    if (a.nState >= 0) {
                        EXPECT_EQ(host.Task()->GetState(), a.nState);
                    }
                    if (a.nPrompts >= 0) {
                        EXPECT_EQ(static_cast<int>(host.Prompts().size()), a.nPrompts);
                    }
                    if (!a.prices.empty()) {
                        EXPECT_EQ(host.ReceivedPrices(), a.prices);
                    }
                    if (a.nStateText != 0) {
                        TaskRow row{};
                        EXPECT_EQ(host.Task()->GetTaskRow(&row), 1);
                        EXPECT_EQ(row.m_strStateText, ResText(a.nStateText));
                    }
                    break;
            }
            EXPECT_LE(host.ReceivedUnits(), c.nTotal);
            if (host.ReceivedUnits() > c.nTotal) break;
        }
        EXPECT_EQ(host.UnconfirmedOrders(), 0);
        // The task counts what the panel received, and what the stored
        // section said had gone out before.
        if (c.nClaimed >= 0) {
            TaskStatus status;
            host.Task()->GetTaskStatus(&status);
            EXPECT_EQ(status.m_nSentQty, host.ReceivedLots() + c.nClaimed);
        }
        m_host.m_contractInfo.ClearOverride();
    }
};

}  // namespace

TEST_F(HostSide, WhatReachesThePanelIsWhatTheUserAllowedAndNeverBeyondTheOrder) {
    const Case cases[] = {
        {"two prompts open: yes to the first sends its lots only, no to the second cancels them",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Tick(2700), Expect(0, TASK_WATCHING | TASK_CONFIRMING, 2), Yes(0), Expect(20),
          No(1), Expect(20, TASK_COMPLETED)}},
        {"a rebuilt confirmation task offers its orders again before any goes out",
         50,
         "0",
         "200",
         "10",
         "1,2024/01/02_09:00:00,20,17500.0000,",
         {Expect(0, -1, 0), Tick(2305, 5), Expect(0, -1, 1), Yes(0), Expect(20, TASK_WATCHING)},
         20},
        {"a rebuilt confirmation task refused at its offer sends nothing",
         50,
         "0",
         "200",
         "10",
         "1,2024/01/02_09:00:00,20,17500.0000,",
         {Tick(2305, 5), No(0), Expect(0, TASK_COMPLETED, 1)},
         20},
        {"no to the second of two prompts, then yes to the first: completed, not waiting for ever",
         40,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Tick(2700), Expect(0, TASK_CONFIRMING, 2), No(1), Yes(0),
          Expect(20, TASK_COMPLETED), Tick(2900), Expect(20, TASK_COMPLETED, 2)}},
        {"every lot refused at once, then a start: still completed, not waiting for an answer",
         20,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Expect(0, TASK_CONFIRMING, 1), No(0), Expect(0, TASK_COMPLETED), Start(),
          Expect(0, TASK_COMPLETED)}},
        {"a step just above 200: the host's tolerant test passes with no whole step, and nothing is prompted",
         50,
         "0",
         "200.0000000001",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Expect(0, TASK_WATCHING, 0)}},
        {"yes to the prompt of a stopped task sends at the next start, not before",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Stop(), Yes(0), Expect(0, TASK_STOPPED), Start(), Expect(20, TASK_WATCHING)}},
        {"a stored order of more than a slice goes out as one slice, and restarts never pass the order", 50, "1", "200",
         "10", "0,2024/01/02_09:00:00,50,17500.0000,",
         Join({{Expect(20), Restart(), Tick(2305, 5)},
               Ticks(2500, 3500, 200),
               {Expect(50, TASK_COMPLETED), ExpectPrices(50, {17500.0, 17500.0, 17500.0})}})},
        {"a negative sent count cannot say what went out: the string is refused and nothing is sent", 100, "1", "100",
         "10", "-5,x,",
         Join({{Tick(2305, 5)}, Ticks(2400, 3000, 100), {ExpectRow(0, TASK_ERROR_ORDER, IDS_STATE_ERROR)}})},
        {"a restart counts what went out", 100, "1", "100", "10", nullptr,
         Join({{Tick(2305, 5)},
               Ticks(2400, 3000, 100),
               {Expect(70), Restart(), Tick(3005, 5)},
               Ticks(3100, 4500, 100),
               {Expect(100, TASK_COMPLETED)}})},
        {"rebuilt prices that are not finite numbers or not on the tick table are dropped, others kept as stored",
         50,
         "1",
         "100",
         "10",
         "0,t,10,nan,10,-7,10,1e308,10,inf,",
         {Expect(10, TASK_WATCHING), ExpectPrices(10, {1e308})}},
        {"a percentage that is not a number makes no order",
         50,
         "1",
         "200",
         "nan",
         nullptr,
         {Tick(2305, 5), Tick(2500), Tick(2700), Expect(0)}},
        {"an infinite percentage makes no order",
         50,
         "1",
         "200",
         "inf",
         nullptr,
         {Tick(2305, 5), Tick(2500), Expect(0)}},
        {"a new day refused before the session opens: the lower volume takes a new base",
         50,
         "1",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), EarlyNewDay(), Tick(60, 10), Tick(250), Expect(20)}},
        {"a trade larger than the cumulative volume counts only the volume",
         1000,
         "1",
         "100",
         "10",
         nullptr,
         {Tick(1000, 5000), Expect(100)}},
        {"one record makes at most ten thousand orders",
         100000,
         "1",
         "1",
         "100",
         nullptr,
         {Tick(2305), Tick(2305 + 50000), Expect(10000)}},
    };
    for (const Case& c : cases) Run(c);
}

// What a host may do that the routine above does not: send to a stopped task,
// cancel in direct mode, reload a live task, restart with other settings or
// another lot unit, answer a stopped task's prompt. Judged by the panel.
TEST_F(HostSide, StopsHoldRefusalsLastAndRestartsSendNoLotTwice) {
    // Every other record triggers: steps of 200, records 100 lots apart.
    const std::vector<Act> steps = Ticks(2400, 4400, 100);
    const Case cases[] = {
        {"a send to a stopped task hands nothing over and keeps it stopped", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5), TickOnly(2500), Stop(), Send(), Send(), Expect(0, TASK_STOPPED), Tick(2700),
                Expect(0, TASK_STOPPED), Start(), Expect(20, TASK_WATCHING)}})},
        {"a send to a stopped task does not send what the user said yes to before the start",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Stop(), Yes(0), Send(), Expect(0, TASK_STOPPED), Start(),
          Expect(20, TASK_WATCHING)}},
        {"no to a stopped task's prompt, then starts: the order has ended, it is not stuck stopped",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Stop(), No(0), Expect(0, TASK_STOPPED), Start(), Expect(0, TASK_COMPLETED), Stop(),
          Start(), Expect(0, TASK_COMPLETED), Tick(2700), Tick(2900), Expect(0, TASK_COMPLETED, 1)}},
        {"a no ends the order, and a restart does not make it watch again", 50, "0", "200", "10", nullptr,
         Join({{Tick(2305, 5), Tick(2500), No(0), Expect(0, TASK_COMPLETED, 1), Restart()},
               steps,
               {Expect(0, TASK_COMPLETED, 1)}})},
        {"a no to one prompt of two, yes to the other: the refused lots stay refused after a restart", 50, "0", "200",
         "10", nullptr,
         Join({{Tick(2305, 5), Tick(2500), Tick(2700), No(0), Yes(1), Expect(20), Restart()},
               steps,
               {Expect(20, -1, 3), Yes(2), Expect(30, TASK_COMPLETED)},
               steps,
               {Expect(30, TASK_COMPLETED, 3)}})},
        {"a host's cancel in direct mode ends the order, across a restart too", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5), Tick(2500), TickOnly(2700), CancelAll(), Expect(20, TASK_COMPLETED), Restart()},
               steps,
               {Expect(20, TASK_COMPLETED)}})},
        {"orders the user said yes to are not offered again after a restart",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Stop(), Yes(0), Restart(), Expect(20, -1, 1), Tick(2600), Expect(20, -1, 1)}},
        {"the row says a prompt waits while one does",
         50,
         "0",
         "200",
         "10",
         nullptr,
         {Tick(2305, 5), Tick(2500), Tick(2700), Yes(0),
          ExpectRow(20, TASK_WATCHING | TASK_CONFIRMING, IDS_STATE_CONFIRM), Yes(1),
          ExpectRow(40, TASK_WATCHING, IDS_STATE_WATCHING)}},
        {"a live task reloaded through SetTaskData keeps what it sent", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5)},
               Ticks(2500, 3100, 200),
               {Expect(50, TASK_COMPLETED), Reload(RELOAD_SET_TASK_DATA, "0,t,")},
               steps,
               {Expect(50, TASK_COMPLETED)}})},
        {"a live task reloaded through LoadParam keeps what it sent", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5)},
               Ticks(2500, 3100, 200),
               {Expect(50, TASK_COMPLETED), Reload(RELOAD_LOAD_PARAM, "0,t,")},
               steps,
               {Expect(50, TASK_COMPLETED)}})},
        {"a live task refuses a restore of its orders", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5)},
               Ticks(2500, 3100, 200),
               {Expect(50, TASK_COMPLETED), Reload(RELOAD_RESTORE_ORDERS, nullptr)},
               steps,
               {Expect(50, TASK_COMPLETED)}})},
        {"a restart with a smaller slice sends what is left, not the whole order again", 50, "1", "200", "10", nullptr,
         Join({{Tick(2305, 5), Tick(2500), Tick(2700), Expect(40), RestartReplacing("_#F04=10", "_#F04=1")},
               Ticks(2800, 8000, 100),
               {Expect(50, TASK_COMPLETED)}}),
         -1},
        {"a restart after the lot unit went from 1,000 to 100 sends the units that are left", 50000, "1", "200", "10",
         nullptr,
         Join({{LotUnit(1000), Tick(2305, 5), Tick(2500), Tick(2700), ExpectUnits(40000), LotUnit(100), Restart()},
               Ticks(2800, 8000, 100),
               {ExpectUnits(50000, TASK_COMPLETED)}}),
         -1},
        {"a restart after the lot unit went from 100 to 1,000 sends the units that are left", 50000, "1", "200", "10",
         nullptr,
         Join({{LotUnit(100), Tick(2305, 5)},
               Ticks(2400, 4000, 100),
               {ExpectUnits(16000), LotUnit(1000), Restart()},
               Ticks(4100, 12000, 100),
               {ExpectUnits(50000, TASK_COMPLETED)}}),
         -1},
    };
    for (const Case& c : cases) Run(c);
}

// A stored string cut anywhere in its status section, or with damage in what
// it says was sent: restored, the task either knows what went out or refuses
// the string. No cut point lets the panel receive more than the order.
TEST_F(HostSide, ACutOrDamagedSectionNeverSendsALotTwice) {
    m_host.m_request.m_nVol = 50;
    CString strStored;
    {
        CDrivenTask first(m_host);
        first.Arm(ParamString("1", "200", "10"));
        first.Tick(2305, 5);
        first.Tick(2500);
        first.Tick(2700);
        first.SetRoutine(false);
        first.Tick(2900);  // 10 lots pending
        ASSERT_EQ(first.ReceivedLots(), 40);
        ASSERT_EQ(first.PendingLots(), 10);
        strStored = first.StatusParam();
    }
    const int nSection = strStored.Find("_#F06=");
    ASSERT_GT(nSection, 0);
    int nRefused = 0;
    for (int nCut = nSection + 6; nCut <= strStored.GetLength(); ++nCut) {
        const CString strCut = strStored.Left(nCut);
        SCOPED_TRACE(strCut.GetString());
        m_host.m_log.Clear();
        CDrivenTask host(m_host);
        host.Arm(strCut);
        host.Tick(3005, 5);
        for (int n = 3100; n <= 6000; n += 100) host.Tick(n);
        EXPECT_LE(host.ReceivedLots() + 40, 50);
        if (host.Task()->GetState() == TASK_ERROR_ORDER) {
            ++nRefused;
            EXPECT_EQ(host.ReceivedLots(), 0);
            EXPECT_TRUE(m_host.m_log.Contains(2, "status section"));
            TaskRow row{};
            EXPECT_EQ(host.Task()->GetTaskRow(&row), 1);
            EXPECT_EQ(row.m_strStateText, ResText(IDS_STATE_ERROR));
        }
    }
    // Only the cuts at the end of an item that is not the first can be read.
    EXPECT_GT(nRefused, 0);
}
