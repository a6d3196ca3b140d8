// Rebuilding pending orders and progress from a status section.
#include <cmath>

#include "support/res_text.h"
#include "task_fixture.h"

using namespace task_test;

namespace {

class OrderRestore : public TaskFixture {
protected:
    // A 50-lot futures order, N 100 and X 10 %: slices of 10 lots.
    void ArmWithStatus(const char* pszStatus) { Arm("1", "100", "10", pszStatus); }

    int Restore(std::initializer_list<const char*> items) {
        CStringArray arr;
        for (const char* p : items) arr.Add(p);
        return m_pTask->RestoreOrders(&arr);
    }
};

}  // namespace

TEST_F(OrderRestore, RebuildsPendingOrdersDueAtOnce) {
    ArmWithStatus("2,2024/01/02_09:00:00,10,101.5000,10,101.0000,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 101.5}, {10, 101.0}}));
    for (INT_PTR i = 0; i < 2; ++i) {
        EXPECT_EQ(m_pTask->PendingOrder(i).m_tSendTime, Now());
        EXPECT_EQ(m_pTask->PendingOrder(i).m_strTriggerID, "");
        EXPECT_EQ(m_pTask->PendingOrder(i).m_strProdID, "TXF.TF");
    }
    const TaskStatus s = Status();
    EXPECT_EQ(s.m_nSentCount, 2);
    EXPECT_EQ(s.m_strNextQty, "10");
    EXPECT_EQ(s.m_nState, TASK_WATCHING | TASK_SENDING);
    EXPECT_EQ(s.m_nPrevState, TASK_WATCHING);
    // Two whole slices went out before the restart.
    EXPECT_EQ(s.m_nSentQty, 20);
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 40);
    EXPECT_EQ(SendOrders(20240102, 90000).nSent, 1);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{10, 10}));
}

TEST_F(OrderRestore, RebuiltOrdersAreSpacedByTheInterval) {
    m_host.m_request.m_nInterval = 3;
    ArmWithStatus("0,x,10,1.0,10,2.0,10,3.0,");
    ASSERT_EQ(PendingOrders().size(), 3u);
    for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(m_pTask->PendingOrder(i).m_tSendTime, Now() + 3 * i);
}

// The section keeps only how many orders went out. Read as the split size
// times that count, a POV task would restart from 0 lots sent and order the
// whole quantity again.
TEST_F(OrderRestore, ProgressIsTakenBackSoTheOrderIsNotSentTwice) {
    ArmWithStatus("3,2024/01/02_09:00:00,");
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(Status().m_nSentQty, 30);
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 30);
    EXPECT_EQ(State(), TASK_WATCHING);
    EXPECT_EQ(Slice(5), 1);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 17500.0}, {10, 17500.0}}));
    SendOrders(20240102, 90000);
    EXPECT_EQ(Status().m_nSentQty, 50);
    EXPECT_EQ(State(), TASK_COMPLETED);
}

TEST_F(OrderRestore, SentCountTakenAsSlicesIsCappedAtTheTotal) {
    struct Case {
        const char* pszStatus;
        int nSentQty;
        int nState;
    } cases[] = {
        {"5,t,", 50, TASK_COMPLETED},  // five slices of 10 are the order
        {"6,t,", 50, TASK_COMPLETED},  // the last one was a remainder
        {"4,t,", 40, TASK_WATCHING},  {"0,t,", 0, TASK_WATCHING}, {"2147483647,t,", 50, TASK_COMPLETED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStatus);
        RenewTask();
        ArmWithStatus(c.pszStatus);
        EXPECT_EQ(Status().m_nSentQty, c.nSentQty);
        EXPECT_EQ(State(), c.nState);
    }
}

TEST_F(OrderRestore, SplitOrdersKeepTheSplitSizeTimesTheCount) {
    m_host.m_request.m_nVolDivide = 7;
    ArmWithStatus("3,t,");
    EXPECT_EQ(Status().m_nSentQty, 21);
    RenewTask();
    ArmWithStatus("9,t,");
    EXPECT_EQ(Status().m_nSentQty, 50);
    EXPECT_EQ(State(), TASK_COMPLETED);
}

// A damaged section cannot order more than is left, nor empty orders, nor an
// order of more than one slice: the sent count is read as whole slices at
// the next restart, and a larger order sent would be counted short.
TEST_F(OrderRestore, RebuiltOrdersNeverPassASliceOrWhatIsLeft) {
    ArmWithStatus("1,t,0,100.0,-5,100.0,15,101.0,30,102.0,10,103.0,10,104.0,10,105.0,");
    EXPECT_EQ(Status().m_nSentQty, 10);
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 101.0}, {10, 102.0}, {10, 103.0}, {10, 104.0}}));
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 50);
    EXPECT_EQ(LogLines(2).size(), 5u);  // three dropped, two cut
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 30 lots cut to 10 (slice 10, 30 lots left)"));
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of -5 lots dropped"));
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots dropped, 0 lots left"));
    EXPECT_EQ(Slice(3), 1);
    EXPECT_EQ(PendingOrders().size(), 4u);  // nothing is left to slice
    SendOrders(20240102, 90000);
    EXPECT_EQ(Status().m_nSentQty, 50);
    EXPECT_EQ(State(), TASK_COMPLETED);
}

// Prices come back as stored, huge ones too; a price that is no finite
// number would reach the host as NaN or infinity: its order goes.
TEST_F(OrderRestore, RebuiltOrdersAtAPriceThatIsNoNumberAreDropped) {
    ArmWithStatus("0,t,10,nan,10,1e308,10,inf,10,-inf,10,1e999,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 1e308}}));
    EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, 10);
    EXPECT_EQ(LogLines(2).size(), 4u);
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots dropped, price nan is no number"));
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots dropped, price 1e999 is no number"));
}

TEST_F(OrderRestore, CountAndTimeOnlyEmptyThePendingList) {
    ArmWithStatus(nullptr);
    Slice(2);
    ASSERT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(Restore({"2", "2024/01/02_09:00:00"}), 1);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_WATCHING);
    // A task that counts orders sent is not rebuilt again.
    EXPECT_EQ(Restore({"0", "2024/01/02_09:00:00"}), 0);
    EXPECT_EQ(Status().m_nSentCount, 2);
    m_host.m_request.m_nVol = 0;
    RenewTask();
    ArmWithStatus(nullptr);
    EXPECT_EQ(Restore({"2", "2024/01/02_09:00:00"}), 1);
    EXPECT_EQ(State(), TASK_COMPLETED);
}

TEST_F(OrderRestore, LastItemWithoutPartnerIsIgnored) {
    ArmWithStatus("1,t,10,100.0,7,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 100.0}}));
}

TEST_F(OrderRestore, FewerThanTwoItemsChangeNothingAndLoadParamCancels) {
    ArmWithStatus(nullptr);
    Slice(2);
    EXPECT_EQ(Restore({"2"}), 0);
    EXPECT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(m_pTask->RestoreOrders(nullptr), 0);
    // A loaded string without a section: every pending order goes.
    CStringArray arrValues;
    EXPECT_EQ(m_pTask->LoadParam(ParamString("1", "100", "10"), &arrValues), 1);
    EXPECT_EQ(arrValues.GetSize(), 7);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_COMPLETED);
    // A single item in a loaded string cannot say what went out: refused.
    RenewTask();
    EXPECT_EQ(m_pTask->LoadParam(ParamString("1", "100", "10", "2,"), &arrValues), 1);
    EXPECT_EQ(arrValues.GetSize(), 0);
    EXPECT_EQ(State(), TASK_ERROR_ORDER);
}

TEST_F(OrderRestore, ErrorStateStopsTheRebuild) {
    Arm(ParamString("1", "100", "10", "2,"));  // refused: the error-order state
    ASSERT_EQ(State(), TASK_ERROR_ORDER);
    EXPECT_EQ(Restore({"0", "t", "10", "1.0", "10", "2.0"}), 0);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_ERROR_ORDER);
}

// A price of 0 or below is a market order in effect, or no price at all: a
// rebuilt order keeps it only where the product's tick table has prices.
TEST_F(OrderRestore, RebuiltOrdersAtNoPriceOfTheTickTableAreDropped) {
    m_host.m_request.m_eBS = 'S';
    ArmWithStatus("2,t,10,-17500.0000,10,0.0000,10,17500.0000,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 17500.0}}));
    EXPECT_EQ(LogLines(2).size(), 2u);
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots dropped, price -17500.0000 is not on the tick table"));
    EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots dropped, price 0.0000 is not on the tick table"));
    SendOrders(20240102, 90000);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{10}));

    // A table of whole ticks on both sides of zero (a spread's) has them.
    m_host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool bUp, double fPrice) { return std::floor(fPrice) + (bUp ? 1 : -1); });
    RenewTask();
    ArmWithStatus("2,t,10,-5.0000,10,0.0000,10,0.5000,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, -5.0}, {10, 0.0}, {10, 0.5}}));

    // A market order names no price: its stored 0 stands.
    m_host.m_service.SetStepTickFunction(nullptr);
    m_host.m_request.m_ePT = 4;
    RenewTask();
    ArmWithStatus("2,t,10,0.0000,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, 0.0}}));
}

// A section that cannot say what went out, cut or damaged, would restore as
// nothing sent and send the whole order again: the string is refused as one
// that cannot be read, and the task makes no order. Without any section the
// string is a fresh order.
TEST_F(OrderRestore, ASectionThatCannotSayWhatWasSentRefusesTheString) {
    const char* sections[] = {
        "",  // the key alone
        "2",
        "2,",
        "2,2024/01/02_09:0",
        "2,2024/01/02_09:00:00,10,101.5",  // cut inside an item
        "-2,t,",
        "nan,t,",
        "0x2,t,",
        " 2,t,",
        "+2,t,",
        "99999999999,t,",
        "2,t,_#F06=0,t,",  // a second section after the first
        "2,t,U20;0;1;,",   // a record the count does not announce
        "2+,t,",           // a record announced and cut away
        "2+,t,10,101.5000,",
        "2+,t,U,",
        "2+,t,U20;0;1;x,",
        "2+,t,U20;0;1;yy,",  // more answers than pending orders
        "2+,t,10,101.5,U20;0;0;y,",
        "2+,t,10,101.5,U20;0;1,",
        "2+,t,10,101.5,U20;0;1;y,10,",
        "2++,t,U20;0;1;,",
    };
    for (const char* pszSection : sections) {
        SCOPED_TRACE(pszSection);
        RenewTask();
        m_host.m_log.Clear();
        ArmWithStatus(pszSection);
        EXPECT_EQ(State(), TASK_ERROR_ORDER);
        EXPECT_TRUE(PendingOrders().empty());
        EXPECT_EQ(LogLines(2).size(), 1u);
        EXPECT_TRUE(m_host.m_log.Contains(2, "status section"));
        TaskRow row{};
        EXPECT_EQ(m_pTask->GetTaskRow(&row), 1);
        EXPECT_EQ(row.m_strStateText, ResText(IDS_STATE_ERROR));
        // Records that would trigger make nothing.
        EXPECT_NE(TriggerSteps(3).nTriggered, 1);
        EXPECT_TRUE(PendingOrders().empty());
        SendOrders(20240102, 235959);
        EXPECT_EQ(State(), TASK_ERROR_ORDER);
        EXPECT_TRUE(m_host.m_panel.AllOrders().empty());
    }
    // A section after the first one's end: the string has two.
    RenewTask();
    Arm(ParamString("1", "100", "10", "2,t,") + "_#F06=0,t,");
    EXPECT_EQ(State(), TASK_ERROR_ORDER);

    RenewTask();
    ArmWithStatus(nullptr);
    EXPECT_EQ(State(), TASK_WATCHING);
    EXPECT_EQ(Slice(1), 1);
    EXPECT_EQ(PendingOrders().size(), 1u);
}

// The record says what reached the panel in the product's units: the sent
// lots are those units in this run's lots (rounded up), so another slice or
// lot unit than before leaves only the rest to send; the units written off
// (refused, cancelled, an ended order's rest) are never ordered again; and
// orders the user said yes to are due at once, the others offered again.
TEST_F(OrderRestore, TheRecordGivesBackWhatReachedThePanel) {
    struct Case {
        const char* pszStatus;
        int nLotUnit;
        int nSentQty;
        int nDispatched;
        std::vector<Pending> pending;
        int nState;
    } cases[] = {
        {"2+,t,U40;0;1;,", 1, 40, 40, {}, TASK_WATCHING},
        {"2+,t,U40;10;1;,", 1, 40, 50, {}, TASK_COMPLETED},
        {"2+,t,10,101.0000,U30;0;1;y,", 1, 30, 40, {{10, 101.0}}, TASK_WATCHING | TASK_SENDING},
        // 40,000 units at 1,000 a lot are 400 lots of 100: the order of
        // 50,000 units has 100 lots left, not 500 - 2 slices.
        {"2+,t,U40000;0;1000;,", 100, 400, 400, {}, TASK_WATCHING},
        // 4,500 units at 100 a lot are 4.5 lots of 1,000: counted as 5.
        {"3+,t,U4500;0;100;,", 1000, 5, 5, {}, TASK_WATCHING},
        // A pending order of 10 lots of 100 is 1 lot of 1,000.
        {"1+,t,10,101.0000,U1000;0;100;y,", 1000, 1, 2, {{1, 101.0}}, TASK_WATCHING | TASK_SENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStatus);
        m_host.m_contractInfo.SetLotUnitOverride(c.nLotUnit);
        m_host.m_request.m_nVol = c.nLotUnit == 1 ? 50 : 50000;
        RenewTask();
        ArmWithStatus(c.pszStatus);
        EXPECT_EQ(Status().m_nSentQty, c.nSentQty);
        EXPECT_EQ(m_pTask->Lots().m_nLotsDispatched, c.nDispatched);
        EXPECT_EQ(PendingOrders(), c.pending);
        EXPECT_EQ(State(), c.nState);
    }
    m_host.m_contractInfo.ClearOverride();
    m_host.m_request.m_nVol = 50;

    // To confirm: the order the user said yes to is due, the other offered.
    RenewTask();
    Arm("0", "100", "10", "2+,t,10,101.0000,10,102.0000,U20;0;1;yn,");
    ASSERT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_tSendTime, Now());
    EXPECT_EQ(m_pTask->PendingOrder(1).m_tSendTime, CduVovidOvir_Pelk_POVCheckPrice::kAwaitingOffer);
    EXPECT_EQ(State(), TASK_WATCHING | TASK_SENDING | TASK_CONFIRMING);
    // Written again, the section reads the same.
    EXPECT_EQ(StatusSection(), "2+,2024/01/02_09:00:00,10,101.0000,10,102.0000,U20;0;1;yn,");
}

// An order rebuilt where less than a slice is left goes out as what is left:
// 1 lot and every count up to one less than the slice.
TEST_F(OrderRestore, ARebuiltOrderIsCutToWhatIsLeftBelowASlice) {
    for (int nLeft = 1; nLeft < 10; ++nLeft) {
        SCOPED_TRACE(nLeft);
        m_host.m_request.m_nVol = 40 + nLeft;  // four slices of 10 sent
        RenewTask();
        m_host.m_log.Clear();
        ArmWithStatus("4,t,10,101.0000,");
        EXPECT_EQ(Status().m_nSentQty, 40);
        EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{nLeft, 101.0}}));
        EXPECT_TRUE(m_host.m_log.Contains(2, "order of 10 lots cut to"));
        m_host.m_panel.Clear();
        SendOrders(20240102, 90000);
        EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{nLeft}));
        EXPECT_EQ(State(), TASK_COMPLETED);
    }
}
