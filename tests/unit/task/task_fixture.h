// A task wired to a simulated host, with the clock, the zone and the GUIDs
// fixed, and the helpers that make a scenario read as the host would drive it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
#include "task_ticks.h"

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
    void Arm(const CString& strParam) {
        m_strArmed = strParam;
        m_pTask->SetTaskData(strParam, &m_host.m_request, Now());
    }
    void Arm(const char* pszDirect, const char* pszStep, const char* pszPercent, const char* pszStatus = nullptr) {
        Arm(ParamString(pszDirect, pszStep, pszPercent, pszStatus));
    }

    // nSteps whole steps left due, as a trigger leaves them while the host
    // gives no contract information (they pass unsliced): a record of the
    // product takes the base when none is taken, the next has traded nSteps
    // steps more. A step that cannot trigger so (F03 below 1 or no number) is
    // armed as 200 for the trigger, and the armed string loaded again after
    // it; a product no record of the default set is, as TXF.TF.
    void LeaveStepsDue(int nSteps) {
        const CString strArmed = m_strArmed;
        const double fArmedStep = ReadStep();
        const CStringArray& v = m_pTask->ParamValues();
        const bool bOtherStep = (!(fArmedStep >= 1.0) || fArmedStep > 1e6) && v.GetSize() > 4;
        if (bOtherStep)
            Arm(ParamString(v.GetAt(2).GetString(), "200", v.GetAt(4).GetString(), nullptr, v.GetAt(1).GetString()));
        CSimOrderRequest& r = m_host.m_request;
        const CString strProduct = r.m_strProdID;
        const bool bOtherProduct = strProduct != "TXF.TF";
        if (bOtherProduct) {
            r.m_strProdID = "TXF.TF";
            m_pTask->CopySettingData(&r);
        }
        CSimContractInfo* pContractInfo = m_host.m_service.ContractInfo();
        m_host.m_service.SetContractInfo(nullptr);
        TriggerSteps(nSteps);
        m_host.m_service.SetContractInfo(pContractInfo);
        if (bOtherProduct) {
            r.m_strProdID = strProduct;
            m_pTask->CopySettingData(&r);
        }
        if (bOtherStep) Arm(strArmed);
        EXPECT_EQ(m_pTask->Lots().m_nSliceDue, nSteps) << "the steps could not be left due";
    }
    // A trigger of nSteps whole steps, as the market makes it: a record of
    // the product takes the base when none is taken, the next has traded
    // nSteps steps more at nPrice.
    CheckResult TriggerSteps(int nSteps, std::int32_t nPrice = 17500) {
        for (int i = 0; i < 3 && m_pTask->Lots().dMarketTotalVol == 0.0; ++i) CheckTick(VolumeTick(1000));
        TickSpec t = VolumeTick(static_cast<int>(std::ceil(m_pTask->Lots().dMarketTotalVol + nSteps * ReadStep())));
        t.nPrice = nPrice;
        return CheckTick(t);
    }
    // nSteps steps left due become orders.
    int Slice(int nSteps, const char* pszTrigger = "trig-1", double fPrice = 100.0) {
        LeaveStepsDue(nSteps);
        return m_pTask->TradeVolDivide(pszTrigger, fPrice);
    }
    double ReadStep() const {
        const CStringArray& v = m_pTask->ParamValues();
        return v.GetSize() > 3 ? std::atof(v.GetAt(3).GetString()) : 0.0;
    }
    CheckResult CheckTick(const TickSpec& t) {
        const CQuoteBytes bytes = BuildTick(t);
        CheckResult r;
        r.bResult = m_pTask->CheckTask(bytes.Record(), &r.nTriggered, &r.nMode, &r.strTriggerID);
        return r;
    }

    std::vector<Pending> PendingOrders() const {
        std::vector<Pending> out;
        for (INT_PTR i = 0; i < m_pTask->PendingCount(); ++i)
            out.push_back(Pending{m_pTask->PendingOrder(i).m_nQty, m_pTask->PendingOrder(i).m_fPrice});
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
    CString m_strArmed;  // the string the task was last armed with
};

}  // namespace task_test
