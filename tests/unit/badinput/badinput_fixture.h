// Hostile inputs at the plug-in's doors: a task on a simulated host with the
// clock, the zone and the GUIDs fixed, and quote records packed exactly as
// long as they say they are.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "sim/feed/quote_builder.h"
#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "task/pov_task.h"

namespace badinput {

// Days since 1970-01-01 of a civil date (worked out here, not by the code
// under test); the zone is UTC+8 all year.
inline long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
inline INT64 LocalTime(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - 8 * 3600;
}

inline void SetZone(const char* pszZone) {
#ifdef _WIN32
    std::string strSetting = std::string("TZ=") + (pszZone ? pszZone : "");
    _putenv(strSetting.c_str());
    _tzset();
#else
    if (pszZone)
        setenv("TZ", pszZone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

inline INT64& Now() {
    static INT64 s_tNow = 0;
    return s_tNow;
}
inline INT64 TestClock() { return Now(); }
inline CString TestGuid() {
    static int s_nGuid = 0;
    CString s;
    s.Format("abcdef00-0000-4000-8000-%012d", ++s_nGuid);
    return s;
}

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
protected:
    void SetUp() override {
        const char* pszOld = std::getenv("TZ");
        m_bHadZone = pszOld != nullptr;
        if (m_bHadZone) m_strOldZone = pszOld;
        SetZone("CST-8");
        Now() = LocalTime(2024, 1, 2, 9, 30, 0);
        pov::SetClockForTesting(&TestClock);
        pov::SetGuidSourceForTesting(&TestGuid);
        ASSERT_TRUE(LoadDefaultMarketData());
        CSimOrderRequest& r = m_host.m_request;
        r.m_eType = 1;
        r.m_eTT = 3;
        r.m_eBS = 'B';
        r.m_eCond = 'R';
        r.m_eOffset = 0;
        r.m_strAccUI = "9801-1234567";
        r.m_strProdID = "TXF.TF";
        r.m_nVol = 50;
        r.m_fPrice = 17500.0;
    }
    void TearDown() override {
        ReleaseTask();
        pov::SetClockForTesting(nullptr);
        pov::SetGuidSourceForTesting(nullptr);
        SetZone(m_bHadZone ? m_strOldZone.c_str() : nullptr);
    }

    // A task built from the parameter string, as task creation builds one.
    CduVovidOvir_Pelk_POVCheckPrice& Arm(const std::string& strParam) {
        ReleaseTask();
        m_pTask = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
        EXPECT_NE(m_pTask, nullptr);
        m_pTask->SetTradeService(&m_host.m_service);
        m_pTask->SetOrderPanel(&m_host.m_panel);
        m_pTask->SetTaskIds("POV-RULE", kTaskId);
        m_pTask->SetTaskData(CString(strParam.c_str(), static_cast<int>(strParam.size())), &m_host.m_request, Now());
        return *m_pTask;
    }
    void ReleaseTask() {
        if (m_pTask) m_pTask->Release();
        m_pTask = nullptr;
    }

    std::vector<Pending> PendingOrders() const {
        std::vector<Pending> out;
        for (INT_PTR i = 0; i < m_pTask->m_arrOrder.GetSize(); ++i)
            out.push_back(Pending{m_pTask->m_arrOrder[i]->m_nQty, m_pTask->m_arrOrder[i]->m_fPrice});
        return out;
    }

    CSimHost m_host;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;

private:
    bool m_bHadZone = false;
    std::string m_strOldZone;
};

}  // namespace badinput
