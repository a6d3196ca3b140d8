// Short scenarios driven as the host drives a task, judged by what reached the
// simulated order panel: prompts answered in any order, stops between them,
// restarts from status strings written by the task or by hand, and settings
// or quotes that would make one record order far more than the order holds.
#include <cmath>

#include "driven_task.h"

using namespace task_test;

namespace {

enum ActKind { ACT_TICK, ACT_YES, ACT_NO, ACT_STOP, ACT_START, ACT_RESTART, ACT_EXPECT };

// One thing the host does, or a look at what the panel holds so far.
struct Act {
    explicit Act(ActKind e) : eKind(e) {}
    ActKind eKind;
    TickSpec tick;         // ACT_TICK
    int nPrompt = 0;       // ACT_YES, ACT_NO: the prompt, in the order shown
    long long nLots = -1;  // ACT_EXPECT: lots the panel holds
    int nState = -1;       // ACT_EXPECT: the task's state, -1 for any
    int nPrompts = -1;     // ACT_EXPECT: prompts shown so far, -1 for any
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
Act Stop() { return Act(ACT_STOP); }
Act Start() { return Act(ACT_START); }
Act Restart() { return Act(ACT_RESTART); }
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

class HostSide : public TriggerFixture {};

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
         Join({{Expect(20), Restart(), Tick(2305, 5)}, Ticks(2500, 3500, 200), {Expect(50, TASK_COMPLETED)}})},
        {"a negative sent count reads as none sent, and a restart counts what went out", 100, "1", "100", "10", "-5,x,",
         Join({{Tick(2305, 5)},
               Ticks(2400, 3000, 100),
               {Expect(70), Restart(), Tick(3005, 5)},
               Ticks(3100, 4500, 100),
               {Expect(100, TASK_COMPLETED)}})},
        {"rebuilt prices that are not finite numbers are dropped, finite ones kept as stored",
         50,
         "1",
         "100",
         "10",
         "0,t,10,nan,10,-7,10,1e308,10,inf,",
         {Expect(20, TASK_WATCHING)}},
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_host.m_request.m_nVol = c.nTotal;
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
                    host.Restart();
                    break;
                case ACT_EXPECT:
                    EXPECT_EQ(host.ReceivedLots(), a.nLots);
                    if (a.nState >= 0) {
                        EXPECT_EQ(host.Task()->GetState(), a.nState);
                    }
                    if (a.nPrompts >= 0) {
                        EXPECT_EQ(static_cast<int>(host.Prompts().size()), a.nPrompts);
                    }
                    break;
            }
            EXPECT_LE(host.ReceivedLots(), c.nTotal);
            if (host.ReceivedLots() > c.nTotal) break;
        }
        EXPECT_EQ(host.UnconfirmedOrders(), 0);
        // The task counts what the panel received, and what the stored
        // section said had gone out before.
        EXPECT_EQ(host.Task()->m_status.m_nSentQty, host.ReceivedLots() + c.nClaimed);
    }
}
