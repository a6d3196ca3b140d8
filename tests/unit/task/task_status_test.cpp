// The status record, the host's row and the status parameter string.
#include <functional>

#include "support/res_text.h"
#include "task/state_text.h"
#include "task_fixture.h"

using namespace task_test;

namespace {

// Captions are looked up by resource id rather than written out, so the expectations below hold no
// literal wording for them.
class TaskStatusRecord : public TaskFixture {
protected:
    static CString Text(UINT nID) { return pov_test::ResText(nID); }
};

}  // namespace

TEST_F(TaskStatusRecord, NewTaskWritesAnEmptyProgressSection) {
    const CString strParam = ParamString("1", "200", "10");
    Arm(strParam);
    EXPECT_EQ(State(), TASK_WATCHING);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(Status().m_tStart, LocalTime(2024, 1, 2, 9, 0, 0));
    EXPECT_EQ(Status().m_strParam, strParam);
    EXPECT_EQ(Status().m_strTradeText, "buy 50 TXF");
    EXPECT_EQ(StatusParam(), strParam + "_#F06=0+,2024/01/02_09:00:00,U0;0;1;,");
}

// Hosts have stored such strings: the layout is exactly count, time, then
// lots and price of each pending order, each closed by a comma; the record of
// what reached the panel follows them, closed by a comma too.
TEST_F(TaskStatusRecord, ProgressSectionReplacesTheStoredOne) {
    const CString strHead = ParamString("1", "100", "10");
    Arm(strHead + "_#F06=3,1999/09/09_09:09:09,10,101.5,10,101,");
    EXPECT_EQ(StatusParam(), strHead + "_#F06=3+,2024/01/02_09:00:00,10,101.5000,10,101.0000,U30;0;1;yy,");
    // The start time moves the time item; the count stays what was restored.
    RenewTask();
    Arm(ParamString("1", "100", "10", "3,x,", "2024-03-04 13:14:15"));
    EXPECT_EQ(StatusSection(), "3+,2024/03/04_13:14:15,U30;0;1;,");
}

TEST_F(TaskStatusRecord, TimeItemIsTheStartPlusTheIntervalPerSentOrder) {
    m_host.m_request.m_nInterval = 30;
    Arm(ParamString("1", "100", "10", "4,x,"));
    EXPECT_EQ(StatusSection(), "4+,2024/01/02_09:02:00,U40;0;1;,");
    // A time without a local form writes an empty time item: four intervals
    // of a billion seconds back lead to before 1970.
    RenewTask();
    m_host.m_request.m_nInterval = -1000000000;
    Arm(ParamString("1", "100", "10", "4,x,"));
    EXPECT_EQ(StatusSection(), "4+,,U40;0;1;,");
}

// A string that ends inside the status key was cut there: refused, and
// handed back as it came.
TEST_F(TaskStatusRecord, AStringCutInsideTheStatusKeyIsRefused) {
    const CString strHead = ParamString("1", "100", "10");
    Arm(strHead + "_#F06");
    EXPECT_EQ(State(), TASK_ERROR_ORDER);
    EXPECT_EQ(StatusParam(), strHead + "_#F06");
}

TEST_F(TaskStatusRecord, RowCarriesTheSettingsAndTheStatus) {
    m_host.m_request.m_strProdID2 = "LEG2";
    Arm("1", "200", "10");
    Slice(1);
    SendOrders(20240102, 90000);
    TaskRow row{};
    ASSERT_EQ(m_pTask->GetTaskRow(&row), 1);
    EXPECT_EQ(row.m_strRuleID, kRuleId);
    EXPECT_EQ(row.m_strTaskID, kTaskId);
    EXPECT_EQ(row.m_nState, TASK_WATCHING);
    EXPECT_EQ(row.m_strStateText, Text(IDS_STATE_WATCHING));
    EXPECT_EQ(row.m_strAccUI, "9801-1234567");
    EXPECT_EQ(row.m_strTradeID, "T-77");
    EXPECT_EQ(row.m_tStart, LocalTime(2024, 1, 2, 9, 0, 0));
    EXPECT_EQ(row.m_strSymbolName, "\xbb\x4f\xaa\xd1\xb4\xc1\xb3\x66(TXF)");  // the data set's 臺股期貨, CP950
    EXPECT_EQ(row.m_strProducts, row.m_strSymbolName);
    EXPECT_EQ(row.m_strRuleName, "POV");
    EXPECT_EQ(row.m_strSendMode, Text(IDS_MODE_DIRECT));
    // Buy at the limit 17500, 50 contracts, to open, good for the day.
    EXPECT_EQ(row.m_strOrderText, pov_test::OrderText(Text(IDS_BS_BUY), Text(IDS_PT_LIMIT) + " 17500",
                                                      CString("50 ") + SIM_UNIT_WORD_CONTRACT) +
                                      pov_test::PositionLines(IDS_OFFSET_OPEN, IDS_COND_ROD));
    EXPECT_EQ(row.m_strChaseTicks, "--");
    EXPECT_EQ(row.m_strNextQty, "--");
    EXPECT_EQ(row.m_nSentQty, 20);
    EXPECT_EQ(row.m_strProdID, "TXF.TF");
    EXPECT_EQ(row.m_strProdID2, "LEG2");
    EXPECT_EQ(row.m_strTradeText, "buy 50 TXF");
    EXPECT_EQ(row.m_strStatusParam, ParamString("1", "200", "10") + "_#F06=1+,2024/01/02_09:00:00,U20;0;1;,");
    EXPECT_EQ(row.m_eType, 1);
    const TaskStatus s = Status();
    EXPECT_EQ(s.m_bTextsReady, 1);
    EXPECT_EQ(s.m_strAccount, "9801-1234567");
    EXPECT_EQ(s.m_strNextQty, "--");
    EXPECT_EQ(s.m_strNote, "");
}

// Only the exact text "1" selects direct sending. "01" and "1 " both fall back to prompting.
TEST_F(TaskStatusRecord, ConditionTextAndSendMode) {
    struct Case {
        const char* pszDirect;
        const char* pszStep;
        const char* pszPercent;
        UINT nMode;
        // The integer part of pszStep, held at the int maximum: 250.7 shows as 250, and
        // 99999999999 as 2147483647.
        int nStep;
        // The percentage of the step, cut to whole lots and capped at the order's 50. 3 lots at 10
        // percent are 0.3 and show as 0; even 1 lot at 1e6 percent would be 10000 and shows as 50.
        int nSlice;
    } cases[] = {
        {"1", "200", "10", IDS_MODE_DIRECT, 200, 20},
        {"0", "3", "10", IDS_MODE_PROMPT, 3, 0},  // shown 0, although one lot is sent
        {"01", "250.7", "10", IDS_MODE_PROMPT, 250, 25},
        {"1 ", "200", "10", IDS_MODE_PROMPT, 200, 20},
        // Beyond an int, the whole order of 50 lots is the slice, and shown.
        {"1", "99999999999", "10", IDS_MODE_DIRECT, 2147483647, 50},
        {"1", "1e6", "1e6", IDS_MODE_DIRECT, 1, 50},   // the first line reads the integer part
        {"1", "200", "nan", IDS_MODE_DIRECT, 200, 0},  // no slice: nothing is ordered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszDirect) + "/" + c.pszStep);
        // A task builds its display texts once, so a reused one would go on showing the first
        // case's condition text.
        RenewTask();
        Arm(c.pszDirect, c.pszStep, c.pszPercent);
        TaskRow row{};
        ASSERT_EQ(m_pTask->GetTaskRow(&row), 1);
        EXPECT_EQ(row.m_strSendMode, Text(c.nMode));
        CString strExpected;
        strExpected.Format("%s %d %s\r\n%s %d %s", Text(IDS_LABEL_MARKET_VOL).GetString(), c.nStep,
                           Text(IDS_LABEL_LOTS).GetString(), Text(IDS_LABEL_FOLLOW).GetString(), c.nSlice,
                           Text(IDS_LABEL_LOTS).GetString());
        EXPECT_EQ(row.m_strCondText, strExpected);
    }
}

TEST_F(TaskStatusRecord, StateTextFollowsSendingConfirmingWatchingCompleted) {
    struct Case {
        int nState;
        int nText;  // 0: empty
    } cases[] = {
        {0, IDS_STATE_STOPPED},
        {1, IDS_STATE_WATCHING},
        {2, IDS_STATE_CONFIRM},
        {3, IDS_STATE_CONFIRM},
        {4, IDS_STATE_SENDING},
        {5, IDS_STATE_SENDING},
        {6, IDS_STATE_SENDING},
        {8, IDS_STATE_DONE},
        {9, IDS_STATE_WATCHING},
        {10, IDS_STATE_CONFIRM},
        {16, IDS_STATE_ERROR},
        {20, IDS_STATE_SENDING},
        {17, IDS_STATE_WATCHING},
        {32, 0},
        {48, 0},
        {-8, IDS_STATE_DONE},
    };
    // Every word, those no host sequence reaches included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nState);
        EXPECT_EQ(pov_task::StateText(c.nState), c.nText ? Text(c.nText) : CString());
    }
}

// The row shows the state the task is in, with its text, at each step a host
// can take it through.
TEST_F(TaskStatusRecord, RowShowsTheStateAndItsText) {
    struct Step {
        const char* pszWhat;
        std::function<void()> act;
        int nState;
        int nText;
    };
    CString strPrompt;
    const Step steps[] = {
        {"armed to confirm", [&] { Arm("0", "200", "10"); }, TASK_WATCHING, IDS_STATE_WATCHING},
        {"a prompt", [&] { strPrompt = TriggerSteps(1).strTriggerID; }, TASK_WATCHING | TASK_CONFIRMING,
         IDS_STATE_CONFIRM},
        {"stopped", [&] { m_pTask->SetStatusStartStop(0); }, TASK_STOPPED, IDS_STATE_STOPPED},
        {"started: the order released", [&] { m_pTask->SetStatusStartStop(1); }, TASK_WATCHING | TASK_CONFIRMING,
         IDS_STATE_CONFIRM},
        {"yes", [&] { m_pTask->ReleaseOrders(strPrompt); }, TASK_SENDING, IDS_STATE_SENDING},
        {"sent", [&] { SendOrders(20240102, 90000); }, TASK_WATCHING, IDS_STATE_WATCHING},
        {"the rest to confirm", [&] { strPrompt = TriggerSteps(2).strTriggerID; }, TASK_CONFIRMING, IDS_STATE_CONFIRM},
        {"yes", [&] { m_pTask->ReleaseOrders(strPrompt); }, TASK_SENDING, IDS_STATE_SENDING},
        {"sent", [&] { SendOrders(20240102, 90000); }, TASK_COMPLETED, IDS_STATE_DONE},
        {"a new task of a string it cannot read",
         [&] {
             RenewTask();
             Arm(ParamString("0", "200", "10", "2,"));
         },
         TASK_ERROR_ORDER, IDS_STATE_ERROR},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        step.act();
        TaskRow row{};
        ASSERT_EQ(m_pTask->GetTaskRow(&row), 1);
        EXPECT_EQ(row.m_nState, step.nState);
        EXPECT_EQ(row.m_strStateText, Text(step.nText));
    }
}

TEST_F(TaskStatusRecord, DisplayTextsAreBuiltOnceButSettingsPlacesFollowTheCopy) {
    // With m_eWPT at 1 the row shows the spread itself as chase ticks, in place of the dashes seen
    // under the fixture's settings.
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = -2;
    Arm("1", "200", "10");
    TaskRow first{};
    ASSERT_EQ(m_pTask->GetTaskRow(&first), 1);
    EXPECT_EQ(first.m_strChaseTicks, "-2");

    m_host.m_request.m_strProdID = "2330.TW";
    m_host.m_request.m_strAccUI = "other";
    m_host.m_request.m_nSpread = 5;
    m_host.m_request.m_eType = 0;
    // The copy renews the settings but does not reset the built texts. Account, product and type
    // in the row therefore change, while chase ticks, symbol name, order text and condition text
    // stay as the first row made them.
    m_pTask->CopySettingData(&m_host.m_request);
    TaskRow second{};
    ASSERT_EQ(m_pTask->GetTaskRow(&second), 1);
    EXPECT_EQ(second.m_strChaseTicks, "-2");
    EXPECT_EQ(second.m_strSymbolName, first.m_strSymbolName);
    EXPECT_EQ(second.m_strOrderText, first.m_strOrderText);
    EXPECT_EQ(second.m_strCondText, first.m_strCondText);
    EXPECT_EQ(second.m_strAccUI, "other");
    EXPECT_EQ(second.m_strProdID, "2330.TW");
    EXPECT_EQ(second.m_eType, 0);
    EXPECT_EQ(Status().m_strAccount, "9801-1234567");
}

TEST_F(TaskStatusRecord, SetTaskDataKeepsTheStartTimeWhenF01IsNoValidTime) {
    Arm("1", "200", "10");
    const INT64 tStart = Status().m_tStart;
    // Month 13, hour 24, a time before 1970 and a date without a time are all refused. The
    // parameter string is stored even so; only the start time is left alone.
    for (const char* pszTime :
         {"", "2024-13-01 09:00:00", "1969-12-31 23:59:59", "2024-01-02 24:00:00", "garbage", "2024-01-02"}) {
        SCOPED_TRACE(pszTime);
        Arm(ParamString("1", "200", "10", nullptr, pszTime));
        EXPECT_EQ(Status().m_tStart, tStart);
        EXPECT_EQ(Status().m_strParam, ParamString("1", "200", "10", nullptr, pszTime));
    }
}

TEST_F(TaskStatusRecord, SetTaskDataWithoutSettingsDoesNothing) {
    m_pTask->SetTaskData(ParamString("1", "200", "10"), nullptr, Now());
    EXPECT_EQ(Status().m_strParam, "");
    EXPECT_EQ(m_pTask->ParamValues().GetSize(), 0);
    EXPECT_EQ(m_host.m_request.m_nTradeTextCalls, 0);
    EXPECT_EQ(m_pTask->Settings()->m_eType, 99);
}

// Without a settings copy: task_alloc_test.cpp.
TEST_F(TaskStatusRecord, RowRefusesWithoutARow) {
    Arm("1", "200", "10");
    EXPECT_EQ(m_pTask->GetTaskRow(nullptr), 0);
    m_pTask->GetTaskStatus(nullptr);
}

// Each field of the copy, checked against what the host sees elsewhere: the
// row, the armed string, the ids it gave.
TEST_F(TaskStatusRecord, StatusCopyHasEveryField) {
    const CString strParam = ParamString("0", "100", "10", "2,x,10,5.5,");
    Arm(strParam);
    TaskRow row{};
    ASSERT_EQ(m_pTask->GetTaskRow(&row), 1);
    const TaskStatus s = Status();
    EXPECT_EQ(s.m_strRuleID, kRuleId);
    EXPECT_EQ(s.m_strTaskID, kTaskId);
    EXPECT_EQ(s.m_strParam, strParam);
    EXPECT_EQ(s.m_strTradeText, row.m_strTradeText);
    EXPECT_FALSE(s.m_strTradeText.IsEmpty());
    EXPECT_EQ(s.m_strSymbolName, row.m_strSymbolName);
    EXPECT_EQ(s.m_strCondText, row.m_strCondText);
    EXPECT_EQ(s.m_strRuleName, Text(IDS_RULE_NAME));
    EXPECT_EQ(s.m_strSendMode, Text(IDS_MODE_PROMPT));
    EXPECT_EQ(s.m_strProducts, row.m_strProducts);
    EXPECT_EQ(s.m_strOrderText, row.m_strOrderText);
    EXPECT_FALSE(s.m_strOrderText.IsEmpty());
    EXPECT_EQ(s.m_strChaseTicks, "--");
    EXPECT_EQ(s.m_strNextQty, "--");                         // the row's texts replaced the restored lots
    EXPECT_EQ(s.m_nState, TASK_WATCHING | TASK_CONFIRMING);  // a rebuilt order to confirm again
    EXPECT_EQ(s.m_nPrevState, TASK_WATCHING);
    EXPECT_EQ(s.m_nSentCount, 2);
    EXPECT_EQ(s.m_nSentQty, 20);
    EXPECT_EQ(s.m_tStart, LocalTime(2024, 1, 2, 9, 0, 0));
    EXPECT_EQ(s.m_tStart, row.m_tStart);
    EXPECT_EQ(s.m_bTextsReady, 1);
    EXPECT_EQ(s.m_strNote, "");  // the task writes nothing into it
    EXPECT_EQ(s.m_strAccount, "9801-1234567");
}
