// A task wired to a simulated host, with the clock, the zone and the GUIDs
// fixed, and the helpers that make a scenario read as the host would drive it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/string_ids.h"
#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/vexproxy_sim.h"
#include "support/call_slot.h"
#include "support/civil_time.h"
#include "support/hosted_task.h"
#include "support/sim_order.h"
#include "support/test_clock.h"
#include "support/test_guid.h"
#include "support/test_zone.h"
#include "task/pov_task.h"

namespace task_test {

using namespace pov_test;

constexpr const char* kTaskId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
constexpr const char* kRuleId = "POV-RULE";
constexpr const char* kArmTime = "2024-01-02 09:00:00";

// A parameter string as the panel writes it, with an optional status section.
inline CString ParamString(const char* pszDirect, const char* pszStep, const char* pszPercent,
                           const char* pszStatus = nullptr, const char* pszTime = kArmTime) {
    CString s;
    s.Format("_#F00=1.00_#F01=%s_#F02=%s_#F03=%s_#F04=%s_#F05=%s", pszTime, pszDirect, pszStep, pszPercent, kTaskId);
    if (pszStatus != nullptr) s.AppendFormat("_#F06=%s", pszStatus);
    return s;
}

// One pending order as (lots, price).
struct Pending {
    int nQty;
    double fPrice;
    bool operator==(const Pending& o) const { return nQty == o.nQty && fPrice == o.fPrice; }
};
inline std::ostream& operator<<(std::ostream& os, const Pending& p) { return os << p.nQty << "@" << p.fPrice; }

class CTaskDeleter {
public:
    void operator()(CduVovidOvir_Pelk_POVCheckPrice* p) const {
        if (p) p->DeletingDestructor(1);
    }
};

// What one CheckSendOrder call gave the host; -1: an output left alone.
struct SendResult {
    int nResult = -1;
    int nSent = -1;
    int nFlag2 = -1;
};

class TaskFixture : public ::testing::Test {
private:
    // Set before the host and the task exist, put back after them.
    CZoneGuard m_zone;
    CTestClockGuard m_clock;
    CGuidSourceGuard m_guids{&TestGuid};

protected:
    void SetUp() override {
        Now() = LocalTime(2024, 1, 2, 9, 0, 0);
        GuidCounter() = 0;
        ASSERT_TRUE(LoadDefaultMarketData());
        VexSimReset();
        m_pTask = NewTask();
        ASSERT_NE(m_pTask, nullptr);
        // A futures order of 50 contracts (one contract per lot) unless a test
        // says otherwise.
        SetStandardOrder(m_host.m_request);
    }
    void TearDown() override {
        if (m_pTask) m_pTask->Release();
        m_pTask = nullptr;
    }

    CduVovidOvir_Pelk_POVCheckPrice* NewTask() {
        CduVovidOvir_Pelk_POVCheckPrice* p = NewHostedTask(m_host);
        if (p != nullptr) p->SetTaskIds(kRuleId, kTaskId);
        return p;
    }
    // The fixture's task released and a new one in its place, as the host
    // makes it before arming: for each case of a table, a task of its own.
    void RenewTask() {
        if (m_pTask) m_pTask->Release();
        m_pTask = NewTask();
        ASSERT_NE(m_pTask, nullptr);
    }
    // Loads the settings and the parameter string, as task creation does.
    void Arm(const CString& strParam) { m_pTask->SetTaskData(strParam, &m_host.m_request, Now()); }
    void Arm(const char* pszDirect, const char* pszStep, const char* pszPercent, const char* pszStatus = nullptr) {
        Arm(ParamString(pszDirect, pszStep, pszPercent, pszStatus));
    }

    // Lets the last trigger's whole steps become orders.
    int Slice(int nSteps, const char* pszTrigger = "trig-1", double fPrice = 100.0) {
        m_pTask->m_lots.m_nSliceDue = nSteps;
        return m_pTask->TradeVolDivide(pszTrigger, fPrice);
    }

    std::vector<Pending> PendingOrders() const {
        std::vector<Pending> out;
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i)
            out.push_back(Pending{m_pTask->m_arrOrder[i]->m_nQty, m_pTask->m_arrOrder[i]->m_fPrice});
        return out;
    }
    std::vector<int> SubmittedQuantities() const {
        std::vector<int> out;
        for (const SimSubmittedOrder& o : m_host.m_panel.AllOrders()) out.push_back(o.m_nQty);
        return out;
    }

    TaskStatus Status() {
        TaskStatus s;
        m_pTask->GetTaskStatus(&s);
        return s;
    }
    int State() { return m_pTask->GetState(); }

    // The status parameter string of the task's row.
    CString StatusParam() {
        TaskRow row{};
        EXPECT_EQ(m_pTask->GetTaskRow(&row), 1);
        return row.m_strStatusParam;
    }
    CString StatusSection() {
        const CString s = StatusParam();
        const int n = s.Find("_#F06=");
        return n < 0 ? CString() : s.Mid(n + 6);
    }

    // The host's CheckSendOrder with the date (YYYYMMDD) and the time of day
    // (HHMMSS) it passes.
    SendResult SendOrders(int nDate, int nTime) {
        SendResult r;
        r.nResult = m_pTask->CheckSendOrder(nDate, nTime, &r.nSent, &r.nFlag2);
        return r;
    }

    // Log lines of one level, as text.
    std::vector<std::string> LogLines(int nLevel) const {
        std::vector<std::string> out;
        for (const SimLogLine& l : m_host.m_log.Lines())
            if (l.nLevel == nLevel) out.push_back(l.strText);
        return out;
    }
    static std::string TaskLine(const char* pszRest) { return std::string(kTaskId) + pszRest; }

    CSimHost m_host;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
};

}  // namespace task_test
