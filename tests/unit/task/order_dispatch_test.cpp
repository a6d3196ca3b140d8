// Order dispatch: slicing volume steps into orders, pricing them, handing the
// due ones to the host, releasing and cancelling them by trigger id.
#include <climits>
#include <cstring>
#include <string>

#include "support/order_fields.h"
#include "task_fixture.h"

using namespace task_test;

namespace {

class OrderDispatch : public TaskFixture {};

}  // namespace

TEST_F(OrderDispatch, SliceIsXPercentOfNWholeLotsAndNeverBelowOneOrAboveTheOrder) {
    struct Case {
        const char* pszStep;
        const char* pszPercent;
        int nExpected;  // the first order's lots, of a 50-lot order; 0: no order
    } cases[] = {
        {"200", "10", 20},      {"3", "10", 1},                          // floor(0.3) = 0 becomes 1
        {"210", "10", 21},      {"199.9", "10", 19},                     // floor(19.99)
        {"200abc", "10", 20},                                            // leading numeric part
        {"-200", "10", 1},                                               // negative: at least one lot
        {"1e300", "1e300", 50},                                          // does not fit an int: the whole order
        {"1e6", "1e6", 50},     {"-1e6", "1e6", 1},                      // fits a double, not an int
        {"nan", "10", 0},       {"200", "nan", 0},                       // not a number: nothing is sized
        {"inf", "10", 0},       {"-inf", "10", 0},   {"200", "inf", 0},  // nor from an infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszStep) + " x " + c.pszPercent);
        RenewTask();
        m_host.m_log.Clear();
        Arm("1", c.pszStep, c.pszPercent);
        EXPECT_EQ(Slice(1), 1);
        if (c.nExpected == 0) {
            EXPECT_TRUE(PendingOrders().empty());
            EXPECT_TRUE(m_host.m_log.Contains(2, "is no number of lots: no order"));
            continue;
        }
        ASSERT_EQ(PendingOrders().size(), 1u);
        EXPECT_EQ(PendingOrders()[0].nQty, c.nExpected);
    }
}

TEST_F(OrderDispatch, OneStepPerTriggerEndsWithTheRemainderAndThenMakesNothing) {
    Arm("1", "200", "10");
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 50);
    EXPECT_EQ(Slice(1), 1);  // everything is in orders: nothing more, still done
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{20, 17500.0}, {20, 17500.0}, {10, 17500.0}}));
    EXPECT_EQ(m_pTask->Lots().m_nSliceDue, 0);
}

TEST_F(OrderDispatch, FourStepsAtOnceStopAtTheTotal) {
    Arm("1", "200", "10");
    Now() += 7;
    EXPECT_EQ(Slice(4, "t-4"), 1);
    ASSERT_EQ(PendingOrders().size(), 3u);
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 50);
    EXPECT_EQ(m_pTask->Lots().m_nSliceDue, 0);
    for (INT_PTR i = 0; i < 3; ++i) {
        // One trigger, one second: all due at once, all tagged alike.
        EXPECT_EQ(m_pTask->PendingOrder(i).m_tSendTime, Now());
        EXPECT_EQ(m_pTask->PendingOrder(i).m_strTriggerID, "t-4");
    }
    EXPECT_EQ(m_pTask->PendingOrder(2).m_nQty, 10);
}

TEST_F(OrderDispatch, RemainderCountsLotsInOrdersNotLotsHandedOver) {
    Arm("1", "200", "10");
    EXPECT_EQ(Slice(2), 1);  // 40 lots in orders, none handed over
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{20, 17500.0}, {20, 17500.0}, {10, 17500.0}}));
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 50);
}

TEST_F(OrderDispatch, AStepOfZeroIsRefusedAndKeepsTheStepsDue) {
    Arm("1", "0", "10");
    EXPECT_EQ(Slice(2), 0);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(m_pTask->Lots().m_nSliceDue, 2);
    // "0.0" is a number, not the text "0": it slices (one lot at least).
    RenewTask();
    Arm("1", "0.0", "10");
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(PendingOrders().size(), 1u);
}

// The error-order state comes only with a refused string, which leaves no
// order pending: steps left due before it make none.
TEST_F(OrderDispatch, ErrorOrderStateFailsTheFillAndKeepsTheStepsDue) {
    Arm("1", "200", "10");
    LeaveStepsDue(2);
    Arm(ParamString("1", "200", "10", "2,"));  // cut after its count: refused
    ASSERT_EQ(State(), TASK_ERROR_ORDER);
    EXPECT_EQ(m_pTask->TradeVolDivide("t", 100.0), 0);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(m_pTask->Lots().m_nSliceDue, 2);

    CVoreviOrder order;
    EXPECT_EQ(m_pTask->FillOrder(&order, 0.0), 0);
    EXPECT_EQ(order.m_strProdID, "TXF.TF");  // filled all the same
}

TEST_F(OrderDispatch, FillOrderCopiesTheSettingsButNotTheChaseMode) {
    CSimOrderRequest& r = m_host.m_request;
    r.m_eType = 5;
    r.m_eTT = 12;
    r.m_eBS = 'S';
    r.m_eBS1 = 'B';
    r.m_eBS2 = 'S';
    r.m_eOT = 3;
    r.m_ePT = 4;
    r.m_eWPT = 0;
    r.m_eOffset = 2;
    r.m_eCond = 'I';
    r.m_strProdID2 = "P2";
    r.m_strProdName2 = "N2";
    r.m_fPrice = 42.5;
    Arm("1", "200", "10");
    CVoreviOrder order;
    order.m_nQty = 7;
    EXPECT_EQ(m_pTask->FillOrder(&order, 99.0), 1);
    ExpectOrderOfSettings(order, r);
    EXPECT_EQ(order.m_nQty, 7);
    EXPECT_DOUBLE_EQ(order.m_fPrice, 42.5);  // fixed price, the base ignored
    EXPECT_EQ(m_pTask->FillOrder(nullptr, 1.0), 0);
}

// A sliced order's texts are copies of the settings' and of the trigger id,
// short, empty and far longer than any real setting alike: they stay as they
// were when the settings change, each changes alone when the order's own
// text is changed, and the host's copy of the order has them.
TEST_F(OrderDispatch, ASlicedOrdersTextsAreItsOwnCopiesOfTheSettingsAndTheTriggerId) {
    const std::string strLong(5000, 'n');
    for (const char* pszName : {"TXF name", "", strLong.c_str()}) {
        SCOPED_TRACE(std::strlen(pszName));
        CSimOrderRequest& r = m_host.m_request;
        r.m_strAccSSID = "acc-ssid";
        r.m_strTradeID = "";
        r.m_strAccUI = "ui";
        r.m_strTradeKEY = "key-1";
        r.m_strProdName = pszName;
        r.m_strProdID2 = "P2";
        r.m_strProdName2 = pszName;
        Arm("1", "200", "10");
        ASSERT_EQ(Slice(1, "trig-texts"), 1);
        ASSERT_EQ(m_pTask->PendingCount(), 1);
        const CVoreviOrder& order = m_pTask->PendingOrder(0);
        TradeData expected = r;
        r.m_strProdName = "changed";
        r.m_strAccUI.MakeUpper();
        r.m_strProdName2 = "changed too";
        ASSERT_EQ(m_pTask->CopySettingData(&r), 1);
        ExpectOrderOfSettings(order, expected);
        EXPECT_EQ(order.m_strTriggerID, "trig-texts");

        // The host changes the texts of the order handed to it, each alone.
        expected.m_strAccUI += "!";
        m_host.m_panel.SetSubmitHook([&](CVoreviOrderArray* pOrders) {
            ASSERT_EQ(pOrders->GetSize(), 1);
            CVoreviOrder& handed = *pOrders->GetAt(0);
            handed.m_strAccUI += "!";
            handed.m_strTriggerID.MakeUpper();
            handed.m_strProdName.TrimRight();
            ExpectOrderOfSettings(handed, expected);
            EXPECT_EQ(handed.m_strTriggerID, "TRIG-TEXTS");
        });
        EXPECT_EQ(SendOrders(20240102, 90030).nSent, 1);
        m_host.m_panel.SetSubmitHook(nullptr);
        ASSERT_FALSE(m_host.m_panel.Batches().empty());
        ASSERT_EQ(m_host.m_panel.Batches().back().size(), 1u);
        const SimSubmittedOrder& sent = m_host.m_panel.Batches().back()[0];
        ExpectOrderOfSettings(sent, expected);
        EXPECT_EQ(sent.m_strTriggerID, "TRIG-TEXTS");
        EXPECT_TRUE(PendingOrders().empty());
    }
}

// Settings whose eight texts are all empty lay out no bytes for them: a
// sliced order (with a trigger id and without) and a rebuilt one still reach
// the panel with every text empty, and the settings' numbers.
TEST_F(OrderDispatch, AnOrderOfSettingsWithEveryTextEmptyReachesThePanelSo) {
    CSimOrderRequest& r = m_host.m_request;
    r.m_strAccSSID = r.m_strTradeID = r.m_strAccUI = r.m_strTradeKEY = "";
    r.m_strProdID = r.m_strProdName = r.m_strProdID2 = r.m_strProdName2 = "";
    for (const char* pszTrigger : {"trig-empty", ""}) {
        SCOPED_TRACE(pszTrigger);
        RenewTask();
        m_host.m_panel.Clear();
        Arm("1", "200", "10");
        ASSERT_EQ(Slice(2, pszTrigger), 1);
        EXPECT_EQ(SendOrders(20240102, 90030).nSent, 1);
        ASSERT_EQ(m_host.m_panel.AllOrders().size(), 2u);
        for (const SimSubmittedOrder& sent : m_host.m_panel.AllOrders()) {
            ExpectOrderOfSettings(sent, r);
            EXPECT_EQ(sent.m_strTriggerID, pszTrigger);
            EXPECT_EQ(sent.m_nQty, 20);
        }
    }
    RenewTask();
    m_host.m_panel.Clear();
    Arm("1", "200", "10", "0,t,10,17500.0000,");
    EXPECT_EQ(SendOrders(20240102, 90030).nSent, 1);
    ASSERT_EQ(m_host.m_panel.AllOrders().size(), 1u);
    ExpectOrderOfSettings(m_host.m_panel.AllOrders()[0], r);
    EXPECT_EQ(m_host.m_panel.AllOrders()[0].m_strTriggerID, "");
}

TEST_F(OrderDispatch, ChasePriceStepsTicksByTheSideAndTheSpreadsSign) {
    m_host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool bUp, double f) { return bUp ? f + 0.5 : f - 0.5; });
    struct Case {
        int eBS;
        int nSpread;
        double fExpected;
    } cases[] = {
        {'B', 3, 101.5}, {'S', 3, 98.5},   {'B', -2, 99.0}, {'S', -2, 101.0},
        {'N', 2, 101.0}, {'N', -2, 101.0}, {'B', 0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.eBS) + " " + std::to_string(c.nSpread));
        m_host.m_request.m_eWPT = 1;
        m_host.m_request.m_eBS = c.eBS;
        m_host.m_request.m_nSpread = c.nSpread;
        m_pTask->CopySettingData(&m_host.m_request);
        EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), c.fExpected);
    }
}

TEST_F(OrderDispatch, ChaseStopsWhenATickDoesNotMoveThePrice) {
    // A price table that ends at 101: steps stop there, even for the widest spread.
    m_host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool, double f) { return f < 101.0 ? f + 0.5 : f; });
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = INT_MIN;  // any side other than B or S steps up
    m_host.m_request.m_eBS = 'N';
    m_host.m_request.m_strProdID2 = "LEG2";
    m_pTask->CopySettingData(&m_host.m_request);
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 101.0);
    EXPECT_EQ(m_host.m_service.CallCount(SIM_OP_STEP_TICK_PRICE), 3);
    EXPECT_EQ(m_host.m_service.m_strLastStepProdID, "TXF.TF");
    EXPECT_EQ(m_host.m_service.m_strLastStepProdID2, "LEG2");
}

// A tick table without an end (here every step moves the price on) must not
// hold the host's only thread: the chase ends after a thousand ticks, far
// beyond any real spread, and the orders of one trigger are priced once.
TEST_F(OrderDispatch, ChaseEndsAfterAThousandTicksAndOneTriggerPricesOnce) {
    m_host.m_service.SetStepTickFunction([](const CString&, const CString&, bool, double f) { return f + 1.0; });
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = 10000000;
    Arm("1", "200", "10");
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 1100.0);
    EXPECT_EQ(m_host.m_service.CallCount(SIM_OP_STEP_TICK_PRICE), 1000);
    EXPECT_TRUE(m_host.m_log.Contains(2, "chase of 10000000 ticks ends after 1000"));

    m_host.m_request.m_nSpread = -3;
    m_pTask->CopySettingData(&m_host.m_request);
    m_host.m_service.ClearCallCounts();
    EXPECT_EQ(Slice(3), 1);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{20, 103.0}, {20, 103.0}, {10, 103.0}}));
    EXPECT_EQ(m_host.m_service.CallCount(SIM_OP_STEP_TICK_PRICE), 3);
}

TEST_F(OrderDispatch, ChasePriceIsZeroWithoutServiceOrInErrorState) {
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = 1;
    Arm(ParamString("1", "200", "10", "2,"));  // refused: the error-order state
    ASSERT_EQ(State(), TASK_ERROR_ORDER);
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 0.0);
    RenewTask();
    Arm("1", "200", "10");
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 101.0);
    m_pTask->SetTradeService(nullptr);
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 0.0);
    m_host.m_request.m_eWPT = 0;
    m_pTask->CopySettingData(&m_host.m_request);
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(100.0), 17500.0);
}

// A lot unit of 0 or less cannot divide the order: no order, no division, a
// level-2 line. (The plain division would trap or give a negative total.)
TEST_F(OrderDispatch, UnusableLotUnitMakesTheOrderZeroLots) {
    for (int nUnit : {0, -1, -1000}) {
        SCOPED_TRACE(nUnit);
        RenewTask();
        m_host.m_log.Clear();
        m_host.m_contractInfo.SetLotUnitOverride(nUnit);
        Arm("1", "200", "10");
        EXPECT_EQ(Slice(1), 1);
        EXPECT_TRUE(PendingOrders().empty());
        EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 0);
        EXPECT_TRUE(m_host.m_log.Contains(2, "lot unit")) << nUnit;
        EXPECT_EQ(SendOrders(20240102, 90000).nResult, 1);
        EXPECT_EQ(State(), TASK_COMPLETED);  // 0 of 0 lots is everything
    }
}

TEST_F(OrderDispatch, LotsAreQuantityOverLotUnitTruncated) {
    m_host.m_request.m_eType = 0;  // stock: 1000 shares a lot
    m_host.m_request.m_nVol = 25999;
    Arm("1", "100", "10");
    EXPECT_EQ(Slice(5), 1);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 17500.0}, {10, 17500.0}, {5, 17500.0}}));
    EXPECT_EQ(m_host.m_contractInfo.m_nLastType, 0);
    EXPECT_EQ(m_host.m_contractInfo.m_nLastTT, 3);
    EXPECT_EQ(m_host.m_contractInfo.m_strLastProdID, "TXF.TF");
    // Without contract information a lot is one unit.
    RenewTask();
    m_host.m_service.SetContractInfo(nullptr);
    Arm("1", "100", "10");
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 17500.0}}));
    EXPECT_EQ(Slice(100000), 1);
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 25999);
}

TEST_F(OrderDispatch, SendHandsDueOrdersOverInOneBatchAndCountsThem) {
    Arm("1", "200", "10");
    Slice(1, "a");
    Now() += 60;
    Slice(1, "b");
    m_host.m_log.Clear();
    // 09:00:30: only the first is due.
    const SendResult sent = SendOrders(20240102, 90030);
    EXPECT_EQ(sent.nResult, 1);
    EXPECT_EQ(sent.nSent, 1);
    ASSERT_EQ(m_host.m_panel.Batches().size(), 1u);
    EXPECT_EQ(m_host.m_panel.Batches()[0].size(), 1u);
    EXPECT_EQ(m_host.m_panel.Batches()[0][0].m_strTriggerID, "a");
    EXPECT_EQ(PendingOrders().size(), 1u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, "b");
    EXPECT_EQ(Status().m_nSentCount, 1);
    EXPECT_EQ(Status().m_nSentQty, 20);
    EXPECT_EQ(State(), TASK_WATCHING);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING);
    EXPECT_EQ(LogLines(1), (std::vector<std::string>{
                               TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Start check sned order"),
                               TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::CheckSendOrder Send order count 1"),
                           }));
}

TEST_F(OrderDispatch, SendOfEverythingCompletesTheTask) {
    Arm("1", "200", "10");
    ASSERT_EQ(TriggerSteps(3).nTriggered, 1);
    ASSERT_EQ(State(), TASK_WATCHING | TASK_SENDING);
    const SendResult sent = SendOrders(20240102, 90000);
    EXPECT_EQ(sent.nResult, 1);
    EXPECT_EQ(sent.nSent, 1);
    EXPECT_EQ(sent.nFlag2, 1);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{20, 20, 10}));
    EXPECT_EQ(m_host.m_panel.Batches().size(), 1u);
    EXPECT_EQ(State(), TASK_COMPLETED);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_SENDING);
    EXPECT_EQ(Status().m_nSentQty, 50);
    EXPECT_TRUE(PendingOrders().empty());
}

TEST_F(OrderDispatch, SendWithNothingDueStillSetsTheFlagsAndTheState) {
    Arm("1", "200", "10");
    ASSERT_EQ(TriggerSteps(1).nTriggered, 1);  // one order, due at 09:00:00
    ASSERT_EQ(State(), TASK_WATCHING | TASK_SENDING);
    const SendResult sent = SendOrders(20240102, 85959);
    EXPECT_EQ(sent.nResult, 1);
    EXPECT_EQ(sent.nSent, 0);
    EXPECT_EQ(sent.nFlag2, 1);
    EXPECT_EQ(State(), TASK_WATCHING);
    EXPECT_EQ(m_host.m_panel.SubmitCalls(), 0);

    RenewTask();
    Arm("1", "200", "10");
    ASSERT_EQ(TriggerSteps(1).nTriggered, 1);
    m_host.m_request.m_nVol = 0;  // an order of 0 lots is sent in full
    m_pTask->CopySettingData(&m_host.m_request);
    EXPECT_EQ(SendOrders(20240102, 85959).nResult, 1);
    EXPECT_EQ(State(), TASK_COMPLETED);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_SENDING);
}

// Date and time of day are one moment: an order made a second before midnight
// is due a second after it. Compared apart, it would wait a whole day.
TEST_F(OrderDispatch, DueTestComparesDateAndTimeAsOneMoment) {
    struct Case {
        INT64 tStamp;
        int nDate;
        int nTime;
        bool bDue;
    } cases[] = {
        {LocalTime(2024, 1, 2, 23, 59, 59), 20240103, 1, true},
        {LocalTime(2024, 1, 1, 13, 0, 0), 20240102, 120000, true},  // the day before, earlier hour
        {LocalTime(2024, 1, 2, 13, 0, 0), 20240102, 125959, false},
        {LocalTime(2024, 1, 2, 13, 0, 0), 20240102, 130000, true},  // the very second
        {LocalTime(2024, 1, 3, 0, 0, 0), 20240102, 235959, false},
        {LocalTime(2023, 12, 31, 23, 0, 0), 20240101, 0, true},  // across the year
        {-5, 19700101, 0, true},                                 // no local form: due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nDate) + " " + std::to_string(c.nTime));
        RenewTask();
        Now() = c.tStamp;  // the order is stamped with the time it is made
        Arm("1", "200", "10");
        Slice(1);
        ASSERT_EQ(m_pTask->PendingOrder(0).m_tSendTime, c.tStamp);
        const SendResult sent = SendOrders(c.nDate, c.nTime);
        EXPECT_EQ(sent.nResult, 1);
        EXPECT_EQ(sent.nSent, c.bDue ? 1 : 0);
        EXPECT_EQ(PendingOrders().size(), c.bDue ? 0u : 1u);
    }
}

// Without an order panel nothing reaches the host, so nothing is sent: the
// orders stay pending and the counters stay.
TEST_F(OrderDispatch, WithoutOrderPanelNothingIsCountedOrDropped) {
    Arm("1", "200", "10");
    Slice(2);
    m_pTask->SetOrderPanel(nullptr);
    const SendResult sent = SendOrders(20240102, 90000);
    EXPECT_EQ(sent.nResult, 1);
    EXPECT_EQ(sent.nSent, 0);
    EXPECT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(Status().m_nSentCount, 0);
    EXPECT_EQ(Status().m_nSentQty, 0);
    EXPECT_EQ(State(), TASK_WATCHING);
    // The panel back: the same orders go out.
    m_pTask->SetOrderPanel(&m_host.m_panel);
    EXPECT_EQ(SendOrders(20240102, 90000).nResult, 1);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{20, 20}));
}

TEST_F(OrderDispatch, SendKeepsTheOrderOfWhatStaysPending) {
    Arm("1", "1", "100");  // slice 1
    m_host.m_request.m_nVol = 1000;
    m_pTask->CopySettingData(&m_host.m_request);
    for (int i = 0; i < 10; ++i) {
        Now() = LocalTime(2024, 1, 2, 9, 0, i % 2 == 0 ? 0 : 30);
        CString strId;
        strId.Format("t%d", i);
        Slice(1, strId);
    }
    SendOrders(20240102, 90010);
    ASSERT_EQ(PendingOrders().size(), 5u);
    for (INT_PTR i = 0; i < 5; ++i) {
        CString strId;
        strId.Format("t%d", static_cast<int>(2 * i + 1));
        EXPECT_EQ(m_pTask->PendingOrder(i).m_strTriggerID, strId);
    }
    ASSERT_EQ(m_host.m_panel.Batches().size(), 1u);
    for (size_t i = 0; i < 5; ++i) {
        CString strId;
        strId.Format("t%d", static_cast<int>(2 * i));
        EXPECT_EQ(m_host.m_panel.Batches()[0][i].m_strTriggerID, strId);
    }
}

TEST_F(OrderDispatch, CancelSelectsByTriggerIdWithoutCase) {
    Arm("0", "100", "10");  // slice 10 of 50
    Slice(1, "aa-01");
    Slice(1, "bb-02");
    Slice(1, "aa-01");
    m_host.m_log.Clear();
    CString strId("AA-01");
    EXPECT_EQ(m_pTask->CancelOrder(strId), 1);
    ASSERT_EQ(PendingOrders().size(), 1u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, "bb-02");
    EXPECT_EQ(State(), TASK_WATCHING);  // one order left: not completed
    EXPECT_EQ(LogLines(1), (std::vector<std::string>{TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::CancelOrder")}));

    ASSERT_EQ(TriggerSteps(1).nMode, 2);  // a prompt: one order more
    ASSERT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);
    CString strAll;
    EXPECT_EQ(m_pTask->CancelOrder(strAll), 1);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_COMPLETED);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_CONFIRMING);
    // Nothing left to cancel: refused, the state stays.
    EXPECT_EQ(m_pTask->CancelOrder(strAll), 0);
    EXPECT_EQ(State(), TASK_COMPLETED);
}

// The error-order state comes with a refused string, which leaves nothing
// pending: a cancel finds nothing and the state stays.
TEST_F(OrderDispatch, CancelOnAnErrorOrderLeavesTheErrorState) {
    Arm(ParamString("0", "100", "10", "2,"));
    ASSERT_EQ(State(), TASK_ERROR_ORDER);
    CString strAll;
    EXPECT_EQ(m_pTask->CancelOrder(strAll), 0);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_ERROR_ORDER);
}

TEST_F(OrderDispatch, ReleaseMakesSelectedOrdersDueFromNowSpacedByTheInterval) {
    m_host.m_request.m_nInterval = 5;
    Arm("0", "100", "10");
    Slice(1, "x");
    Slice(1, "y");
    Slice(1, "X");
    Now() += 100;
    CString strId("x");
    EXPECT_EQ(m_pTask->ReleaseOrders(strId), 1);
    EXPECT_EQ(State(), TASK_SENDING);  // replaced, not combined
    EXPECT_EQ(m_pTask->PendingOrder(0).m_tSendTime, Now());
    EXPECT_EQ(m_pTask->PendingOrder(1).m_tSendTime, CduVovidOvir_Pelk_POVCheckPrice::kAwaitingAnswer);
    EXPECT_EQ(m_pTask->PendingOrder(2).m_tSendTime, Now() + 5);

    // No match: nothing moves and the state stays.
    CString strNone("zz");
    EXPECT_EQ(m_pTask->ReleaseOrders(strNone), 1);
    EXPECT_EQ(State(), TASK_SENDING);
    EXPECT_EQ(m_pTask->PendingOrder(1).m_tSendTime, CduVovidOvir_Pelk_POVCheckPrice::kAwaitingAnswer);

    m_host.m_request.m_nInterval = 0;
    m_pTask->CopySettingData(&m_host.m_request);
    Now() += 1;
    CString strAll;
    EXPECT_EQ(m_pTask->ReleaseOrders(strAll), 1);
    for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(m_pTask->PendingOrder(i).m_tSendTime, Now());

    m_pTask->ClearOrders();
    EXPECT_EQ(m_pTask->ReleaseOrders(strAll), 0);
}

// Settings that change between two triggers of one task (the host copies
// new ones in) give the next order the new texts; the earlier order keeps
// the ones it was made with.
TEST_F(OrderDispatch, AnOrderAfterNewSettingsCarriesTheNewTexts) {
    const std::string strLong(5000, 'n');
    CSimOrderRequest& r = m_host.m_request;
    r.m_strAccSSID = "acc-1";
    r.m_strProdName = "TXF name";
    r.m_strProdID2 = "";
    r.m_nVol = 1000;  // slices of 20 lots: room for every order below
    Arm("1", "200", "10");
    ASSERT_EQ(Slice(1, "trig-a"), 1);
    const TradeData first = r;
    struct Change {
        const char* pszAccSSID;
        const char* pszProdName;
        const char* pszProdID2;
    };
    const Change arrChanges[] = {
        {"acc-2", "other name", "P2"},   // texts of other lengths, an empty one filled
        {"", "", ""},                    // every one of them empty
        {"acc-3", strLong.c_str(), ""},  // too long together for the order's block
        {"acc-4", "short again", "P4"},
    };
    std::vector<TradeData> arrExpected{first};
    for (const Change& c : arrChanges) {
        SCOPED_TRACE(c.pszAccSSID);
        r.m_strAccSSID = c.pszAccSSID;
        r.m_strProdName = c.pszProdName;
        r.m_strProdID2 = c.pszProdID2;
        ASSERT_EQ(m_pTask->CopySettingData(&r), 1);
        ASSERT_EQ(Slice(1, "trig-b"), 1);
        arrExpected.push_back(r);
        ASSERT_EQ(m_pTask->PendingCount(), static_cast<INT_PTR>(arrExpected.size()));
        for (size_t i = 0; i < arrExpected.size(); ++i)
            ExpectOrderOfSettings(m_pTask->PendingOrder(static_cast<INT_PTR>(i)), arrExpected[i]);
        EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, "trig-a");
        EXPECT_EQ(m_pTask->PendingOrder(m_pTask->PendingCount() - 1).m_strTriggerID, "trig-b");
    }
}
