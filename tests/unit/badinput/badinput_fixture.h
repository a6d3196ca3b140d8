// Hostile inputs at the plug-in's doors: a task on a simulated host with the
// clock, the zone and the GUIDs fixed, and quote records packed exactly as
// long as they say they are.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/feed/quote_builder.h"
#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "support/civil_time.h"
#include "support/hosted_task.h"
#include "support/sim_order.h"
#include "support/test_clock.h"
#include "support/test_guid.h"
#include "support/test_zone.h"
#include "task/pov_task.h"

namespace badinput {

using namespace pov_test;

constexpr const char* kTaskId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";

// A parameter string as the panel writes it (200 lots a step, 10 %: slices
// of 20 lots), with a status section when one is given.
inline std::string ParamWith(const std::string& strStatus, const std::string& strTime = "2024-01-02 09:00:00") {
    std::string s = "_#F00=1.00_#F01=" + strTime + "_#F02=1_#F03=200_#F04=10_#F05=" + kTaskId;
    if (!strStatus.empty()) s += "_#F06=" + strStatus;
    return s;
}

struct Pending {
    int nQty;
    double fPrice;
    bool operator==(const Pending& o) const {
        // NaN prices compare by being NaN.
        return nQty == o.nQty && (fPrice == o.fPrice || (fPrice != fPrice && o.fPrice != o.fPrice));
    }
};
inline std::ostream& operator<<(std::ostream& os, const Pending& p) { return os << p.nQty << "@" << p.fPrice; }

inline std::vector<std::string> Values(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.push_back(std::string(arr.GetAt(i).GetString()));
    return out;
}

// A task of a futures order of 50 contracts (one contract a lot) on a
// simulated host.
class BadInputTask : public ::testing::Test {
private:
    // Set before the host and the task exist, put back after them. The GUIDs
    // count on through the whole run.
    CZoneGuard m_zone;
    CTestClockGuard m_clock;
    CGuidSourceGuard m_guids{&LetteredGuid};

protected:
    void SetUp() override {
        Now() = LocalTime(2024, 1, 2, 9, 30, 0);
        ASSERT_TRUE(LoadDefaultMarketData());
        SetStandardOrder(m_host.m_request);
    }
    void TearDown() override { ReleaseTask(); }

    // A task built from the parameter string, as task creation builds one.
    CduVovidOvir_Pelk_POVCheckPrice& Arm(const std::string& strParam) {
        ReleaseTask();
        m_pTask = NewArmedTask(m_host, "POV-RULE", kTaskId,
                               CString(strParam.c_str(), static_cast<int>(strParam.size())), Now());
        EXPECT_NE(m_pTask, nullptr);
        return *m_pTask;
    }
    void ReleaseTask() {
        if (m_pTask) m_pTask->Release();
        m_pTask = nullptr;
    }

    std::vector<Pending> PendingOrders() const {
        std::vector<Pending> out;
        for (INT_PTR i = 0; i < m_pTask->PendingCount(); ++i)
            out.push_back(Pending{m_pTask->PendingOrder(i).m_nQty, m_pTask->PendingOrder(i).m_fPrice});
        return out;
    }

    CSimHost m_host;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
};

}  // namespace badinput
