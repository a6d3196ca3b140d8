// The task's log lines, byte for byte, as the host's log receives them: the
// per-record line against the C library's snprintf for steps and volumes of
// every kind, and the task id that begins every task line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/feed/quote_builder.h"
#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "support/hosted_task.h"
#include "support/sim_order.h"
#include "support/test_zone.h"

namespace {

const char* const kTaskId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
const char* const kCheckLine =
    " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: %.0f + dMarketTotalVol: %.0f <= Vol: %.0f";

CString ParamWith(const char* pszStep, const char* pszTaskId = kTaskId) {
    CString s;
    s.Format("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=%s_#F04=10_#F05=%s", pszStep, pszTaskId);
    return s;
}

// A trade tick of TXF.TF inside its day session.
CQuoteBytes Tick(int nVol52, int nVol51, std::uint16_t nType = 1, int nTime = 100000) {
    TradeTickFields f;
    f.nRecType = nType;
    f.nExchangeID = 2;
    f.strSymbol = "TXF";
    f.nTime = nTime;
    f.nPrice = 17500;
    f.nVolume = nVol51;
    f.nTotalVolume = nVol52;
    return BuildTradeTickRecord(f);
}

class TaskLines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadDefaultMarketData());
        pov_test::SetStandardOrder(m_host.m_request);
        m_host.m_request.m_nVol = 1000000;
    }
    void TearDown() override { Release(); }

    void Arm(const CString& strParam, const char* pszTaskId = kTaskId) {
        Release();
        m_pTask = pov_test::NewArmedTask(m_host, "rule", pszTaskId, strParam, 1704157200);
        ASSERT_NE(m_pTask, nullptr);
        m_host.m_log.Clear();
    }
    void Release() {
        if (m_pTask != nullptr) m_pTask->Release();
        m_pTask = nullptr;
    }
    void Check(const CQuoteBytes& record) {
        int nTriggered = 0;
        int nMode = 0;
        CString strTrigger;
        m_pTask->CheckTask(record.Record(), &nTriggered, &nMode, &strTrigger);
    }
    std::vector<std::string> Lines(int nLevel) const {
        std::vector<std::string> arr;
        for (const SimLogLine& line : m_host.m_log.Lines())
            if (line.nLevel == nLevel) arr.push_back(line.strText);
        return arr;
    }

    pov_test::CZoneGuard m_zone;
    CSimHost m_host;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
};

std::string Printf(const char* pszFormat, double a, double b, double c) {
    char sz[1200];
    std::snprintf(sz, sizeof sz, pszFormat, a, b, c);
    return sz;
}

}  // namespace

// Each record's line, as the C library writes it: the step as the parameter
// string gives it (negative, not whole, huge, no number), the base and the
// cumulative volume (negative, the largest an int32 field holds, and a base
// that a step not whole moved off the whole numbers).
TEST_F(TaskLines, TheRecordLineIsWhatSnprintfWrites) {
    struct Row {
        const char* pszStep;
        std::vector<std::pair<int, int>> arrTicks;  // cumulative volume, the record's own trade
    };
    const Row arrRows[] = {
        {"200", {{2305, 5}, {2499, 0}, {2500, 1}, {2701, 1}}},
        {"-200", {{2305, 5}, {-7, 0}}},
        {"-0", {{2305, 5}}},
        {"200.5", {{2305, 5}, {2700, 1}, {2701, 1}, {3000, 1}}},
        {"0.25", {{3, 1}, {4, 1}}},
        {"199.75", {{2305, 5}}},
        {"1e300", {{2147483647, 2147483647}, {2147483647, 0}}},
        {"9007199254740993", {{100, 0}}},
        {"nan", {{2305, 5}}},
        {"-inf", {{2305, 5}}},
        {"abc", {{-2147483647, 0}}},
    };
    for (const Row& row : arrRows) {
        SCOPED_TRACE(row.pszStep);
        Arm(ParamWith(row.pszStep));
        const double fStep = std::strtod(row.pszStep, nullptr);
        std::vector<std::string> arrExpected;
        for (const auto& tick : row.arrTicks) {
            // The base the line shows: the task's, or taken from this record
            // (its volume before its own trade) when it has none or the
            // volume went below it.
            const double fVol = tick.first;
            double fBase = m_pTask->Lots().dMarketTotalVol;
            if (fBase == 0.0 || fVol < fBase) fBase = fVol - tick.second > 0.0 ? fVol - tick.second : 0.0;
            arrExpected.push_back(kTaskId + Printf(kCheckLine, fStep, fBase, fVol));
            Check(Tick(tick.first, tick.second));
        }
        std::vector<std::string> arrLines;
        for (const std::string& s : Lines(1))
            if (s.find("Check dValue") != std::string::npos) arrLines.push_back(s);
        EXPECT_EQ(arrLines, arrExpected);
    }
}

// The task id begins every task line byte for byte, an id too long for the
// copy the task keeps of it included; the session check's refusal has none.
TEST_F(TaskLines, EveryTaskLineBeginsWithTheTaskId) {
    const std::string strLongId(57, 'k');
    for (const std::string& strId : {std::string(kTaskId), strLongId, std::string()}) {
        SCOPED_TRACE(strId);
        Arm(ParamWith("200", strId.c_str()), strId.c_str());
        m_pTask->CopySettingData(&m_host.m_request);
        Check(Tick(2305, 5));
        Check(Tick(2305, 5, 1, 140000));  // between the sessions
        Check(Tick(2500, 5));             // a trigger, its slice sent directly
        int nSent = 0;
        int nFlag = 0;
        m_pTask->CheckSendOrder(99991231, 235959, &nSent, &nFlag);
        CString strAll;
        m_pTask->CancelOrder(strAll);
        m_pTask->SetStatusStartStop(0);
        const std::vector<std::string> arrLines = Lines(1);
        ASSERT_EQ(arrLines.size(), 8u);
        const std::string strPrefix = strId + " CduVovidOvir_Pelk_POVCheckPrice::";
        for (const std::string& s : arrLines) EXPECT_EQ(s.substr(0, strPrefix.size()), strPrefix) << s;
        EXPECT_EQ(
            Lines(2),
            (std::vector<std::string>{"CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:TXF.TF Time:140000"}));
    }
}

// A product whose full code is longer than the room a record's code is
// written into on the stack: its records are still its own, and counted.
TEST_F(TaskLines, ARecordOfAProductWithALongCodeIsCounted) {
    const std::string strExchange(48, 'X');
    std::string strError;
    ASSERT_TRUE(MergeMarketDataText(("exchange 88 " + strExchange + "\nsymbol LONG." + strExchange +
                                     " exchange=88 type=2 dp=0 ticks=2 lot=1 name=L sessions=0845-1345\n")
                                        .c_str(),
                                    &strError))
        << strError;
    const std::string strProduct = "LONG." + strExchange;
    m_host.m_request.m_strProdID = strProduct.c_str();
    Arm(ParamWith("200"));
    TradeTickFields f;
    f.nExchangeID = 88;
    f.strSymbol = "LONG";
    f.nTime = 100000;
    f.nTotalVolume = 2305;
    f.nVolume = 5;
    Check(BuildTradeTickRecord(f));
    f.nTime = 140000;
    Check(BuildTradeTickRecord(f));
    EXPECT_EQ(Lines(1), (std::vector<std::string>{kTaskId + Printf(kCheckLine, 200.0, 2300.0, 2305.0)}));
    EXPECT_EQ(Lines(2), (std::vector<std::string>{"CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:LONG." +
                                                  strExchange + " Time:140000"}));
    ASSERT_TRUE(LoadDefaultMarketData());
}

// A host's log that writes the task's next line from inside Write (it asks
// the task something that logs): both lines reach it whole, in their order.
TEST_F(TaskLines, ALineWrittenFromInsideTheHostsLogLeavesTheFirstWhole) {
    class CCallingBackLog final : public IdaTradeLog {
    public:
        void Write(int nLevel, const CString& strText) override {
            if (m_pTask != nullptr) {
                CduVovidOvir_Pelk_POVCheckPrice* pTask = m_pTask;
                m_pTask = nullptr;
                CString strAll;
                pTask->CancelOrder(strAll);
            }
            m_arrLines.emplace_back(strText.GetString());
        }
        CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
        std::vector<std::string> m_arrLines;
    };
    class CService final : public IdaTradeService {
    public:
        CService(IdaTradeService& inner, IdaTradeLog& log) : m_inner(inner), m_log(log) {}
        IdaContractInfo* GetContractInfo() override { return m_inner.GetContractInfo(); }
        IdaTradeLog* GetLog() override { return &m_log; }
        void Reserved2() override {}
        void Reserved3() override {}
        void Reserved4() override {}
        void Reserved5() override {}
        void Reserved6() override {}
        double StepTickPrice(CString a, CString b, int bUp, double f) override {
            return m_inner.StepTickPrice(a, b, bUp, f);
        }
        void Reserved8() override {}
        void Reserved9() override {}
        void Reserved10() override {}
        void Reserved11() override {}
        CString FormatPrice(double f) override { return m_inner.FormatPrice(f); }
        void Reserved13() override {}
        void Reserved14() override {}
        void Reserved15() override {}
        void Reserved16() override {}
        void Reserved17() override {}
        void Reserved18() override {}
        void Reserved19() override {}
        int IsNumberText(CString s) override { return m_inner.IsNumberText(s); }
        void Reserved21() override {}
        void Reserved22() override {}
        void Reserved23() override {}
        void Reserved24() override {}
        void Reserved25() override {}
        void Reserved26() override {}
        void Reserved27() override {}
        void Reserved28() override {}
        int PriceEqual(double a, double b) override { return m_inner.PriceEqual(a, b); }
        void Reserved30() override {}
        int LessOrEqual(double a, double b) override { return m_inner.LessOrEqual(a, b); }

    private:
        IdaTradeService& m_inner;
        IdaTradeLog& m_log;
    };
    Arm(ParamWith("200"));
    CCallingBackLog log;
    CService service(m_host.m_service, log);
    m_pTask->SetTradeService(&service);
    log.m_pTask = m_pTask;
    Check(Tick(2305, 5));
    EXPECT_EQ(log.m_arrLines,
              (std::vector<std::string>{std::string(kTaskId) + " CduVovidOvir_Pelk_POVCheckPrice::CancelOrder",
                                        kTaskId + Printf(kCheckLine, 200.0, 2300.0, 2305.0)}));
    m_pTask->SetTradeService(&m_host.m_service);
}

// A line longer than the room on the stack is written whole.
TEST_F(TaskLines, ALongLineIsWrittenWhole) {
    Arm(ParamWith("200"));
    const std::string strName(900, 'n');
    m_host.m_request.m_strProdName = strName.c_str();
    m_pTask->CopySettingData(&m_host.m_request);
    const std::vector<std::string> arrLines = Lines(1);
    ASSERT_EQ(arrLines.size(), 1u);
    const std::string strHead = std::string(kTaskId) + " CduVovidOvir_Pelk_POVCheckPrice::CopySettingData TradeData ";
    EXPECT_EQ(arrLines[0].substr(0, strHead.size()), strHead);
    EXPECT_NE(arrLines[0].find("m_strProdName:" + strName + " m_strProdID2:"), std::string::npos);
    EXPECT_EQ(arrLines[0].substr(arrLines[0].size() - 19), "m_fPrice:17500.0000");
}
