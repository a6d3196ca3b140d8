// Rebuilding pending orders and progress from a status section.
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
        EXPECT_EQ(m_pTask->m_arrOrder[i]->m_tSendTime, Now());
        EXPECT_EQ(m_pTask->m_arrOrder[i]->m_strTriggerID, "");
        EXPECT_EQ(m_pTask->m_arrOrder[i]->m_strProdID, "TXF.TF");
    }
    const TaskStatus s = Status();
    EXPECT_EQ(s.m_nSentCount, 2);
    EXPECT_EQ(s.m_strNextQty, "10");
    EXPECT_EQ(s.m_nState, TASK_WATCHING | TASK_SENDING);
    EXPECT_EQ(s.m_nPrevState, TASK_WATCHING);
    // Two whole slices went out before the restart.
    EXPECT_EQ(s.m_nSentQty, 20);
    EXPECT_EQ(m_pTask->m_nLotsDispatched, 40);
    EXPECT_EQ(SendOrders(20240102, 90000).nSent, 1);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{10, 10}));
}

TEST_F(OrderRestore, RebuiltOrdersAreSpacedByTheInterval) {
    m_host.m_request.m_nInterval = 3;
    ArmWithStatus("0,x,10,1.0,10,2.0,10,3.0,");
    ASSERT_EQ(PendingOrders().size(), 3u);
    for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(m_pTask->m_arrOrder[i]->m_tSendTime, Now() + 3 * i);
}

// The section keeps only how many orders went out. Read as the split size
// times that count, a POV task would restart from 0 lots sent and order the
// whole quantity again.
TEST_F(OrderRestore, ProgressIsTakenBackSoTheOrderIsNotSentTwice) {
    ArmWithStatus("3,2024/01/02_09:00:00,");
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(Status().m_nSentQty, 30);
    EXPECT_EQ(m_pTask->m_nLotsDispatched, 30);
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
        {"4,t,", 40, TASK_WATCHING},           {"0,t,", 0, TASK_WATCHING},
        {"-3,t,", 0, TASK_WATCHING},  // a damaged count sends nothing back
        {"2147483647,t,", 50, TASK_COMPLETED},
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
    EXPECT_EQ(m_pTask->m_nLotsDispatched, 50);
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

// Prices come back as stored, negative and huge ones too; a price that is no
// finite number would reach the host as NaN or infinity: its order goes.
TEST_F(OrderRestore, RebuiltOrdersAtAPriceThatIsNoNumberAreDropped) {
    ArmWithStatus("0,t,10,nan,10,-7,10,1e308,10,inf,10,-inf,10,1e999,");
    EXPECT_EQ(PendingOrders(), (std::vector<Pending>{{10, -7.0}, {10, 1e308}}));
    EXPECT_EQ(m_pTask->m_nLotsDispatched, 20);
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
    m_host.m_request.m_nVol = 0;
    m_pTask->CopySettingData(&m_host.m_request);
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
    // A single item in a loaded string: every pending order goes.
    CStringArray arrValues;
    EXPECT_EQ(m_pTask->LoadParam(ParamString("1", "100", "10", "2,"), &arrValues), 1);
    EXPECT_EQ(arrValues.GetSize(), 7);
    EXPECT_EQ(arrValues[6], "2,");
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_COMPLETED);
}

TEST_F(OrderRestore, ErrorStateStopsTheRebuild) {
    ArmWithStatus(nullptr);
    m_pTask->m_status.m_nState = TASK_ERROR_ORDER;
    EXPECT_EQ(Restore({"0", "t", "10", "1.0", "10", "2.0"}), 0);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_ERROR_ORDER);
}
