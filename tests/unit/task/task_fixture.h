// A task wired to a simulated host, with the clock, the zone and the GUIDs
// fixed, and the helpers that make a scenario read as the host would drive it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "resources/string_ids.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/vexproxy_sim.h"
#include "sim/host/sim_host.h"
#include "task/pov_task.h"

#if defined(_WIN32) && !defined(_WIN64) && defined(__GNUC__)
// Member functions on the 32-bit Windows build: the object in ECX.
#define POV_THISCALL __attribute__((thiscall))
#else
#define POV_THISCALL
#endif

namespace task_test {

// Entry nSlot of the table of the interface at pFace, called with the
// interface's address as the hidden first argument, as the host calls.
template <class R, class... A>
R CallSlot(void* pFace, int nSlot, A... args) {
    typedef R(POV_THISCALL * SlotFn)(void*, A...);
    void** pTable = *static_cast<void***>(pFace);
    SlotFn fn = reinterpret_cast<SlotFn>(pTable[nSlot]);
    return fn(pFace, args...);
}

// Days since 1970-01-01 of a civil date, worked out here so that expected
// times do not come from the code under test.
inline long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The tests' zone: UTC+8 all year, no daylight saving.
constexpr long long kZoneOffset = 8 * 3600;
inline INT64 LocalTime(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - kZoneOffset;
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

// The clock the task reads, moved by the tests.
inline INT64& Now() {
    static INT64 s_tNow = 0;
    return s_tNow;
}
inline INT64 TestClock() { return Now(); }

// GUIDs 00000000-0000-0000-0000-000000000001, ...2, and so on.
inline int& GuidCounter() {
    static int s_nGuid = 0;
    return s_nGuid;
}
inline CString TestGuid() {
    CString s;
    s.Format("00000000-0000-0000-0000-%012d", ++GuidCounter());
    return s;
}

constexpr const char* kTaskId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
constexpr const char* kRuleId = "POV-RULE";
constexpr const char* kArmTime = "2024-01-02 09:00:00";

// A parameter string as the panel writes it, with an optional status section.
inline CString ParamString(const char* pszDirect, const char* pszStep, const char* pszPercent,
                           const char* pszStatus = nullptr, const char* pszTime = kArmTime) {
    CString s;
    s.Format("_#F00=1.00_#F01=%s_#F02=%s_#F03=%s_#F04=%s_#F05=%s", pszTime, pszDirect, pszStep, pszPercent,
             kTaskId);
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

class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* pszOld = std::getenv("TZ");
        m_bHadZone = pszOld != nullptr;
        if (m_bHadZone) m_strOldZone = pszOld;
        SetZone("CST-8");
        Now() = LocalTime(2024, 1, 2, 9, 0, 0);
        pov::SetClockForTesting(&TestClock);
        GuidCounter() = 0;
        pov::SetGuidSourceForTesting(&TestGuid);
        ASSERT_TRUE(LoadDefaultMarketData());
        VexSimReset();
        m_pTask = NewTask();
        ASSERT_NE(m_pTask, nullptr);
        // A futures order of 50 contracts (one contract per lot) unless a test
        // says otherwise.
        CSimOrderRequest& r = m_host.m_request;
        r.m_eType = 1;
        r.m_eTT = 3;
        r.m_eBS = 'B';
        r.m_eOT = 0;
        r.m_ePT = 0;
        r.m_eWPT = 0;
        r.m_eOffset = 0;
        r.m_eCond = 'R';
        r.m_strAccSSID = "SSID-1";
        r.m_strTradeID = "T-77";
        r.m_strAccUI = "9801-1234567";
        r.m_strTradeKEY = "KEY-0123456789";
        r.m_strProdID = "TXF.TF";
        r.m_strProdName = "TXF";
        r.m_nVol = 50;
        r.m_fPrice = 17500.0;
        r.m_strTradeText = "buy 50 TXF";
    }
    void TearDown() override {
        if (m_pTask) m_pTask->Release();
        m_pTask = nullptr;
        pov::SetClockForTesting(nullptr);
        pov::SetGuidSourceForTesting(nullptr);
        SetZone(m_bHadZone ? m_strOldZone.c_str() : nullptr);
    }

    CduVovidOvir_Pelk_POVCheckPrice* NewTask() {
        CduVovidOvir_Pelk_POVCheckPrice* p = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
        if (p == nullptr) return nullptr;
        p->SetTradeService(&m_host.m_service);
        p->SetOrderPanel(&m_host.m_panel);
        p->SetTaskIds(kRuleId, kTaskId);
        return p;
    }

    // Loads the settings and the parameter string, as task creation does.
    void Arm(const CString& strParam) { m_pTask->SetTaskData(strParam, &m_host.m_request, Now()); }
    void Arm(const char* pszDirect, const char* pszStep, const char* pszPercent, const char* pszStatus = nullptr) {
        Arm(ParamString(pszDirect, pszStep, pszPercent, pszStatus));
    }

    // Lets the last trigger's whole steps become orders.
    int Slice(int nSteps, const char* pszTrigger = "trig-1", double fPrice = 100.0) {
        m_pTask->m_nSliceDue = nSteps;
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

    // Date and time arguments of CheckSendOrder for a local moment.
    int SendOrders(int nDate, int nTime, int* pSent = nullptr) {
        int nSent = -1;
        int nFlag2 = -1;
        const int r = m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        if (pSent) *pSent = nSent;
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

private:
    bool m_bHadZone = false;
    std::string m_strOldZone;
};

}  // namespace task_test
