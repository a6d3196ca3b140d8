// The trading-session check and its per-symbol cache.
#include "trigger_fixture.h"

using namespace task_test;

namespace {

class SessionCheck : public TriggerFixture {
protected:
    BOOL CheckAt(const char* pszCode, const TickSpec& t) {
        const CQuoteBytes bytes = BuildTick(t);
        return m_pTask->CheckTime(pszCode, bytes.Record());
    }
    BOOL CheckAt(int nTime, int nState = 1) {
        TickSpec t;
        t.nTime = nTime;
        t.nState = nState;
        return CheckAt("TXF.TF", t);
    }
    void Sessions(long a, long b = -1, long c = -1, long d = -1) {
        const long words[4] = {a, b, c, d};
        SetTradeSessions("TXF.TF", words);
    }
};

}  // namespace

TEST_F(SessionCheck, SessionEndsAreInclusive) {
    Sessions(845 * 10000 + 1345);
    struct Case {
        int nTime;
        BOOL bIn;
    } cases[] = {{84500, TRUE}, {134500, TRUE}, {84459, FALSE}, {134501, FALSE}, {100000, TRUE}, {0, FALSE}};
    for (const Case& c : cases) EXPECT_EQ(CheckAt(c.nTime), c.bIn) << c.nTime;
}

TEST_F(SessionCheck, AnyOfTheFourSessionsCounts) {
    Sessions(900 * 10000 + 1130, -1, 1300 * 10000 + 1500, -1);
    EXPECT_EQ(CheckAt(120000), FALSE);
    EXPECT_EQ(CheckAt(130000), TRUE);
    EXPECT_EQ(CheckAt(113000), TRUE);
    EXPECT_EQ(CheckAt(150001), FALSE);
}

TEST_F(SessionCheck, NoSessionsFailEveryRecordAndTheTriggerLogsEachAtLevelTwo) {
    Sessions(-1);
    Arm("1", "200", "10");
    m_host.m_log.Clear();
    for (int nTime : {0, 90000, 235959}) {
        TickSpec t = TickSpec();
        t.nTime = nTime;
        t.nVol52 = 5000;
        EXPECT_EQ(Check(t).bResult, FALSE);
    }
    EXPECT_EQ(LogLines(2).size(), 3u);
    EXPECT_TRUE(LogLines(1).empty());
}

// A word whose end is earlier than its start matches no time: the data set
// writes a session across midnight as two words.
TEST_F(SessionCheck, SessionAcrossMidnightMatchesNothing) {
    Sessions(2200 * 10000 + 200);
    for (int nTime : {230000, 10000, 220000, 20000}) EXPECT_EQ(CheckAt(nTime), FALSE) << nTime;
    LoadDefaultMarketData();  // TXF.TF: 0845-1345, 1500-2359, 0000-0500
    CduVovidOvir_Pelk_POVCheckPrice* pTask = NewTask();
    TickSpec t;
    t.nTime = 235900;
    const CQuoteBytes late = BuildTick(t);
    t.nTime = 10000;
    const CQuoteBytes early = BuildTick(t);
    EXPECT_EQ(pTask->CheckTime("TXF.TF", late.Record()), TRUE);
    EXPECT_EQ(pTask->CheckTime("TXF.TF", early.Record()), TRUE);
    pTask->DeletingDestructor(1);
}

TEST_F(SessionCheck, SettlementStatesFailWithTheirLine) {
    struct Case {
        int nState;
        bool bPartA;
        BOOL bPass;
        const char* pszText;
    } cases[] = {
        {1, true, TRUE, nullptr},  {51, true, TRUE, nullptr}, {58, true, TRUE, nullptr},
        {-1, true, TRUE, nullptr}, {0, true, FALSE, "0"},     {52, true, FALSE, "52"},
        {55, true, FALSE, "55"},   {57, true, FALSE, "57"},   {1, false, FALSE, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nState);
        m_host.m_log.Clear();
        TickSpec t;
        t.nState = c.nState;
        t.bPartA = c.bPartA;
        EXPECT_EQ(CheckAt("TXF.TF", t), c.bPass);
        if (c.pszText) {
            EXPECT_EQ(LogLines(1), (std::vector<std::string>{TaskLine(
                                       (std::string(" CduVovidOvir_Pelk_POVCheckPrice::CheckTime - $Settlement = ") +
                                        c.pszText + " -> return FALSE")
                                           .c_str())}));
        } else {
            EXPECT_TRUE(m_host.m_log.Lines().empty());
        }
    }
}

TEST_F(SessionCheck, SettlementIsTestedOutsideTheSessionsToo) {
    m_host.m_log.Clear();
    EXPECT_EQ(CheckAt(140000, 55), FALSE);
    EXPECT_TRUE(m_host.m_log.Contains(1, "$Settlement = 55 -> return FALSE"));
}

TEST_F(SessionCheck, ExchangeSevenReadsItsOwnStateField) {
    struct Case {
        int nState;
        int nExchangeState;
        BOOL bPass;
    } cases[] = {{1, 11, TRUE}, {52, 10, TRUE}, {0, 11, TRUE}, {52, 9, FALSE}, {1, 9, TRUE}, {0, 0, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nState) + "/" + std::to_string(c.nExchangeState));
        TickSpec t;
        t.pszSymbol = "6999";
        t.nExchange = 7;
        t.nState = c.nState;
        t.nExchangeState = c.nExchangeState;
        EXPECT_EQ(CheckAt("6999.TE", t), c.bPass);
    }
}

TEST_F(SessionCheck, TablesAreCachedPerCodeWithCaseAndReloadedByTypeZero) {
    BrennicSimResetCounts();
    EXPECT_EQ(CheckAt(100000), TRUE);
    EXPECT_EQ(CheckAt(100001), TRUE);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 4);
    // New sessions are seen only when a type-0 record reloads the table.
    Sessions(-1);
    EXPECT_EQ(CheckAt(100000), TRUE);
    TickSpec t;
    t.nType = 0;
    EXPECT_EQ(CheckAt("TXF.TF", t), FALSE);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 8);
    EXPECT_EQ(CheckAt(100000), FALSE);
    EXPECT_EQ(m_pTask->Sources().SessionTableCount(), 1);
    // A code that differs only in case has a table of its own.
    TickSpec u;
    EXPECT_EQ(CheckAt("txf.TF", u), FALSE);  // the library knows no such code
    EXPECT_EQ(m_pTask->Sources().SessionTableCount(), 2);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 12);
    const CUIntArray* pTable = m_pTask->Sources().SessionTable("TXF.TF");
    ASSERT_NE(pTable, nullptr);
    ASSERT_EQ(pTable->GetSize(), 4);
    for (INT_PTR i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(pTable->GetAt(i)), -1);
}

// Codes taken in turn each get their own table's answer, read from the
// library once per code.
TEST_F(SessionCheck, CodesInTurnEachGetTheirOwnSessions) {
    Sessions(845 * 10000 + 1345);
    BrennicSimResetCounts();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CheckAt(100000), TRUE);
        EXPECT_EQ(CheckAt("txf.TF", TickSpec()), FALSE);  // the library knows no such code
    }
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 8);
}

TEST_F(SessionCheck, EmptyCodeOrNoRecordFailsSilently) {
    m_host.m_log.Clear();
    EXPECT_EQ(m_pTask->CheckTime("", BuildTick(TickSpec()).Record()), FALSE);
    EXPECT_EQ(m_pTask->CheckTime("TXF.TF", nullptr), FALSE);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
    EXPECT_EQ(m_pTask->Sources().SessionTableCount(), 0);
}

// The product's own records as CheckTask reads them, most with the full code
// made from the product's once its exchange is known: a second and a minute
// before, at and after each bound, a session over midnight matching nothing,
// each record out of session a level-2 line; new sessions are seen from the
// next type-0 record on.
TEST_F(SessionCheck, TheProductsRecordsCountInsideItsSessionsOnly) {
    Sessions(845 * 10000 + 1345, 2200 * 10000 + 200, 1500 * 10000 + 2359);
    Arm("1", "1000000", "10");  // a step no record reaches
    struct Case {
        int nTime;
        BOOL bIn;
    } cases[] = {{84400, FALSE},  {84459, FALSE}, {84500, TRUE},  {84501, TRUE},   {84600, TRUE},
                 {134400, TRUE},  {134459, TRUE}, {134500, TRUE}, {134501, FALSE}, {134600, FALSE},
                 {145959, FALSE}, {150000, TRUE}, {235800, TRUE}, {235900, TRUE},  {235901, FALSE},
                 {230000, TRUE},  {10000, FALSE}, {20000, FALSE}, {0, FALSE},      {100000, TRUE}};
    m_host.m_log.Clear();
    size_t nOut = 0;
    for (const Case& c : cases) {
        TickSpec t;
        t.nTime = c.nTime;
        t.nVol52 = 10;
        EXPECT_EQ(Check(t).bResult, c.bIn) << c.nTime;
        if (!c.bIn) ++nOut;
    }
    EXPECT_EQ(LogLines(2).size(), nOut);

    Sessions(-1);
    TickSpec t;
    t.nVol52 = 10;
    EXPECT_EQ(Check(t).bResult, TRUE);  // the day's sessions hold until a type-0 record
    t.nType = 0;
    EXPECT_EQ(Check(t).bResult, FALSE);
    t.nType = 1;
    EXPECT_EQ(Check(t).bResult, FALSE);
    Sessions(845 * 10000 + 1345);
    t.nType = 0;
    EXPECT_EQ(Check(t).bResult, TRUE);
    t.nType = 1;
    EXPECT_EQ(Check(t).bResult, TRUE);
}
