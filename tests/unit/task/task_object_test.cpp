// The task object: defaults, both operation tables by slot, symbol handles,
// start and stop, release, and the exception boundary.
#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/sanitizer.h"
#include "task/task_blocks.h"
#include "task_fixture.h"

using namespace task_test;

namespace {

// The inherited SetUp resets the simulated symbol library and makes a hosted task with its ids set
// but no parameter string loaded, so a test that needs settings has to arm the task itself.
class TaskObject : public TaskFixture {
protected:
    std::vector<std::string> VexCallNames() const {
        std::vector<std::string> out;
        for (const VexSimCall& c : VexSimCalls()) out.push_back(c.strName);
        return out;
    }
};

}  // namespace

// Task objects are made in groups, side by side on whole cache lines: each
// from the start of a line, none overlapping another, and a group goes back
// once its last task is deleted, whatever the order of the deletions.
TEST(TaskBlocks, TasksLieOnWholeCacheLinesApartAndTheirGroupsGoBack) {
#if defined(POV_ASAN)
    GTEST_SKIP() << "under the address sanitizer each task is a block of the heap of its own";
#else
    // Later counts are compared with this one and not with zero, so groups that already exist do
    // not matter.
    const int nGroupsBefore = pov_task::TaskGroupCount();
    std::vector<CduVovidOvir_Pelk_POVCheckPrice*> arrTasks;
    for (int i = 0; i < 150; ++i) {
        CduVovidOvir_Pelk_POVCheckPrice* p = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
        ASSERT_NE(p, nullptr);
        arrTasks.push_back(p);
    }
    std::vector<std::uintptr_t> arrAt;
    for (CduVovidOvir_Pelk_POVCheckPrice* p : arrTasks) arrAt.push_back(reinterpret_cast<std::uintptr_t>(p));
    // The neighbour check below needs ascending addresses. Allocation order need not be address
    // order, and an unsigned difference of two descending addresses would wrap to a huge value and
    // pass.
    std::sort(arrAt.begin(), arrAt.end());
    for (size_t i = 0; i < arrAt.size(); ++i) {
        EXPECT_EQ(arrAt[i] % 64, 0u) << i;
        if (i > 0) {
            EXPECT_GE(arrAt[i] - arrAt[i - 1], sizeof(CduVovidOvir_Pelk_POVCheckPrice)) << i;
        }
    }
    // 150 tasks fill at least two groups of 64 and start a third.
    EXPECT_GE(pov_task::TaskGroupCount(), 3);
    // Every other task first, then the rest from the last: each task works
    // on its own (its id read back) until it is deleted.
    for (size_t i = 0; i < arrTasks.size(); ++i) arrTasks[i]->SetTaskIds("R", CString(std::to_string(i).c_str()));
    // Indexes 0, 2, ... 148 go first, which leaves holes all through the groups while the odd
    // tasks still live in them. The ids read back next show that no survivor was disturbed.
    for (size_t i = 0; i < arrTasks.size(); i += 2) arrTasks[i]->DeletingDestructor(1);
    for (size_t i = 1; i < arrTasks.size(); i += 2) EXPECT_EQ(arrTasks[i]->GetTaskId(), std::to_string(i).c_str());
    // The index is unsigned: it runs 149, 147, ... 1, and the next subtraction wraps to a huge
    // value, which fails the size test and ends the loop. A condition of i >= 0 would never end
    // it. These tasks go by Release, the others by the deleting destructor, so both ways have to
    // give the memory back.
    for (size_t i = arrTasks.size() - 1; i < arrTasks.size(); i -= 2) arrTasks[i]->Release();
    EXPECT_EQ(pov_task::TaskGroupCount(), nGroupsBefore);
    // The plain new takes its object from a group too.
    CduVovidOvir_Pelk_POVCheckPrice* pPlain = new CduVovidOvir_Pelk_POVCheckPrice();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pPlain) % 64, 0u);
    EXPECT_GE(pov_task::TaskGroupCount(), 1);
    pPlain->Release();
    EXPECT_EQ(pov_task::TaskGroupCount(), nGroupsBefore);
#endif
}

TEST_F(TaskObject, NewTaskHasItsDefaults) {
    // Made directly, not through NewTask, because the fixture's own task already has its host
    // connected and its ids set and could not show the bare defaults.
    CduVovidOvir_Pelk_POVCheckPrice* p = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TradeService(), nullptr);
    EXPECT_EQ(p->OrderPanel(), nullptr);
    // 17 buckets and blocks of 10 are what an MFC CMap has when nothing else is asked for.
    EXPECT_EQ(p->SymbolHandles().GetHashTableSize(), 17u);
    EXPECT_EQ(p->SymbolHandles().GetBlockSize(), 10);
    EXPECT_EQ(p->Sources().SessionHashTableSize(), 17u);
    EXPECT_EQ(p->Sources().SessionBlockSize(), 10);
    EXPECT_TRUE(p->SymbolHandles().IsEmpty());
    EXPECT_EQ(p->ParamValues().GetSize(), 0);
    EXPECT_TRUE((p->PendingCount() == 0));
    EXPECT_EQ(p->Lots().dMarketTotalVol, 0.0);
    EXPECT_EQ(p->Lots().m_nSliceDue, 0);
    EXPECT_EQ(p->Lots().m_nLotsDispatched, 0);
    ASSERT_NE(p->Settings(), nullptr);
    const TradeData& d = *p->Settings();
    EXPECT_EQ(d.m_eType, 99);
    EXPECT_EQ(d.m_eTT, 999);
    EXPECT_EQ(d.m_eBS, 'N');
    EXPECT_EQ(d.m_eBS1, 'N');
    EXPECT_EQ(d.m_eBS2, 'N');
    EXPECT_EQ(d.m_eOT, 0);
    EXPECT_EQ(d.m_ePT, 0);
    EXPECT_EQ(d.m_eWPT, 0);
    EXPECT_EQ(d.m_eOffset, 5);
    EXPECT_EQ(d.m_eCond, ' ');
    EXPECT_EQ(d.m_strProdID, "");
    EXPECT_EQ(d.m_nVol, 0);
    EXPECT_EQ(d.m_fPrice, 0.0);
    EXPECT_EQ(StatusOf(*p).m_nState, 1);
    EXPECT_EQ(StatusOf(*p).m_nPrevState, 1);
    EXPECT_EQ(StatusOf(*p).m_nSentCount, 0);
    EXPECT_EQ(StatusOf(*p).m_tStart, 0);
    EXPECT_EQ(p->GetTaskId(), "");
    EXPECT_EQ(p->GetState(), 1);
    // This must stay the last statement: the call ends the object, and afterwards only the
    // pointer's value is compared.
    EXPECT_EQ(p->DeletingDestructor(1), static_cast<void*>(p));
}

// Calls go by slot number and their effects are read through named methods. A virtual method moved
// or inserted in the table fails here, although callers that use its name would still compile.
TEST_F(TaskObject, RuleTableAnswersBySlot) {
    IduVovidOvirCheckPrice* pFace = m_pTask;
    // Null first, then the real object: each setter is seen to change the pointer, and the task
    // ends up connected again for the slots tested further down.
    CallSlot<void>(pFace, 0, static_cast<IdaTradeService*>(nullptr));
    EXPECT_EQ(m_pTask->TradeService(), nullptr);
    CallSlot<void>(pFace, 0, static_cast<IdaTradeService*>(&m_host.m_service));
    EXPECT_EQ(m_pTask->TradeService(), &m_host.m_service);
    CallSlot<void>(pFace, 1, static_cast<IdaOrderPanel*>(nullptr));
    EXPECT_EQ(m_pTask->OrderPanel(), nullptr);
    CallSlot<void>(pFace, 1, static_cast<IdaOrderPanel*>(&m_host.m_panel));
    EXPECT_EQ(m_pTask->OrderPanel(), &m_host.m_panel);

    void* hSymbol = VexGetSymbol("TXF.TF");
    ASSERT_NE(hSymbol, nullptr);
    // Slot number 4 is refused and the handle is not taken, so the test still owns it and can
    // offer it again for slot 0.
    EXPECT_FALSE(CallSlot<bool>(pFace, 2, 4, hSymbol));
    EXPECT_TRUE(CallSlot<bool>(pFace, 2, 0, hSymbol));
    EXPECT_FALSE(CallSlot<bool>(pFace, 3, static_cast<void*>(nullptr), true));
    EXPECT_TRUE(CallSlot<bool>(pFace, 3, hSymbol, true));
    EXPECT_TRUE(VexSimHasQuote(hSymbol));
    CallSlot<void>(pFace, 4);
    EXPECT_TRUE(m_pTask->SymbolHandles().IsEmpty());
    // The test never releases the handle itself, so a count of 0 proves that the task owned it
    // from the moment slot 0 accepted it.
    EXPECT_EQ(VexSimOpenHandles(), 0);

    CallSlot<void>(pFace, 5, CString("rule-9"), CString("task-9"));
    EXPECT_EQ(m_pTask->GetTaskId(), "task-9");
    EXPECT_EQ(Status().m_strRuleID, "rule-9");
    CallSlot<void>(pFace, 6, ParamString("1", "200", "10"), static_cast<CHostTradeData*>(&m_host.m_request),
                   static_cast<INT64>(0));
    EXPECT_EQ(Status().m_strParam, ParamString("1", "200", "10"));
    // The string carries only F00 to F05, yet there are seven values: F06 keeps its place when
    // absent. An index is therefore the number of its section, as with index 3 for F03 below.
    EXPECT_EQ(m_pTask->ParamValues().GetSize(), 7);
    CStringArray arrValues;
    EXPECT_EQ(CallSlot<int>(pFace, 7, ParamString("0", "5", "6"), &arrValues), 1);
    ASSERT_EQ(arrValues.GetSize(), 7);
    EXPECT_EQ(arrValues[3], "5");
    EXPECT_EQ(CallSlot<int>(pFace, 8, static_cast<CHostTradeData*>(nullptr)), 0);
    EXPECT_EQ(CallSlot<int>(pFace, 8, static_cast<CHostTradeData*>(&m_host.m_request)), 1);
    EXPECT_EQ(CallSlot<CString>(pFace, 9, CString("NODOT")), "NODOT");
    EXPECT_EQ(CallSlot<CString>(pFace, 10, CString("TXF.TF"), 1, 3, int('B'), int('R'), 0, 0, 3, 0),
              m_pTask->GetOrderText("TXF.TF", 1, 3, 'B', 'R', 0, 0, 3, 0));
    // Slot 14 is called ahead of slot 11 because the clearing can only be seen with orders
    // pending. With a step of 200 the helper takes the base at 1000 and then sends a record of
    // 1400, which is two steps due and so two orders.
    LeaveStepsDue(2);
    EXPECT_EQ(CallSlot<int>(pFace, 14, CString("trig"), 100.0), 1);
    EXPECT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, "trig");
    CallSlot<void>(pFace, 11);
    EXPECT_TRUE(PendingOrders().empty());
    CVoreviOrder order;
    EXPECT_EQ(CallSlot<int>(pFace, 12, &order, 1.0), 1);
    EXPECT_EQ(order.m_strProdID, "TXF.TF");
    EXPECT_EQ(CallSlot<int>(pFace, 12, static_cast<CVoreviOrder*>(nullptr), 1.0), 0);
    EXPECT_DOUBLE_EQ(CallSlot<double>(pFace, 13, 1.0), 17500.0);
    // Same layout as a status section: the sent count, a time, then a lots and price pair for each
    // pending order. Here that is nothing sent and one order of 4 at 12.5.
    CStringArray arrItems;
    arrItems.Add("0");
    arrItems.Add("t");
    arrItems.Add("4");
    arrItems.Add("12.5");
    // The orders cleared above are written off: this task is not rebuilt; a
    // new one is.
    EXPECT_EQ(CallSlot<int>(pFace, 15, &arrItems), 0);
    CduVovidOvir_Pelk_POVCheckPrice* pOther = NewTask();
    ASSERT_NE(pOther, nullptr);
    pOther->SetTaskData(ParamString("1", "200", "10"), &m_host.m_request, Now());
    IduVovidOvirCheckPrice* pOtherFace = pOther;
    EXPECT_EQ(CallSlot<int>(pOtherFace, 15, &arrItems), 1);
    ASSERT_EQ(pOther->PendingCount(), 1);
    EXPECT_EQ(pOther->PendingOrder(0).m_nQty, 4);
    EXPECT_EQ(pOther->PendingOrder(0).m_fPrice, 12.5);
    // Slot 16 destroys the second task, so it gets no Release.
    EXPECT_EQ(CallSlot<void*>(pOtherFace, 16, 1u), static_cast<void*>(pOther));
}

TEST_F(TaskObject, HostTableAnswersBySlot) {
    Arm("1", "200", "10");
    ITradeTask* pFace = m_pTask;
    EXPECT_EQ(CallSlot<int>(pFace, 0), TASK_WATCHING);
    int nTriggered = 0;
    int nMode = 0;
    CString strTrigger;
    EXPECT_EQ(CallSlot<BOOL>(pFace, 1, static_cast<const QuoteRecord*>(nullptr), &nTriggered, &nMode, &strTrigger),
              FALSE);
    CallSlot<void>(pFace, 2, 0);
    EXPECT_EQ(State(), TASK_STOPPED);
    // The start has to come before the slices below, since a stopped task does not trigger.
    CallSlot<void>(pFace, 2, 1);
    EXPECT_EQ(State(), TASK_WATCHING);
    TaskRow row{};
    EXPECT_EQ(CallSlot<int>(pFace, 3, &row), 1);
    EXPECT_EQ(row.m_strTaskID, kTaskId);
    EXPECT_EQ(CallSlot<int>(pFace, 3, static_cast<TaskRow*>(nullptr)), 0);
    EXPECT_EQ(CallSlot<CString>(pFace, 5), kTaskId);
    // One step of 200 at 10 percent is a slice of 20 lots, the quantity the status reports as sent
    // below. Of the 50 contracts, 30 are then left for the two slices that follow.
    Slice(1);
    int nSent = -1;
    int nFlag2 = -1;
    EXPECT_EQ(CallSlot<int>(pFace, 6, 20240102, 90000, &nSent, &nFlag2), 1);
    EXPECT_EQ(nSent, 1);
    EXPECT_EQ(nFlag2, 1);
    TaskStatus copy;
    CallSlot<void>(pFace, 7, &copy);
    EXPECT_EQ(copy.m_nSentQty, 20);
    Slice(1, "t-a");
    Slice(1, "t-b");
    // Given in upper case on purpose: the order made under "t-b" must still be found.
    CString strB("T-B");
    // The clock moves so that a new send time differs from the one the order was made with. Slot 9
    // is tried before slot 8 because "t-b" is at index 1 only while "t-a" is still pending.
    Now() += 50;
    EXPECT_EQ(CallSlot<int>(pFace, 9, &strB), 1);
    EXPECT_EQ(m_pTask->PendingOrder(1).m_tSendTime, Now());
    CString strA("t-a");
    EXPECT_EQ(CallSlot<int>(pFace, 8, &strA), 1);
    ASSERT_EQ(PendingOrders().size(), 1u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, "t-b");

    // Release through the host's table: the task is gone afterwards.
    CduVovidOvir_Pelk_POVCheckPrice* pOther = NewTask();
    ASSERT_NE(pOther, nullptr);
    // The handle is there to be counted: once the task is gone its memory cannot be looked at, but
    // an open handle would still show.
    pOther->SetSymbolHandle(0, VexGetSymbol("2330.TW"));
    CallSlot<void>(static_cast<ITradeTask*>(pOther), 4);
    EXPECT_EQ(VexSimOpenHandles(), 0);
}

TEST_F(TaskObject, SubscribeAddsQuotesThenTicksAndRemovesThemInTheSameOrder) {
    void* hSymbol = VexGetSymbol("TXF.TF");
    VexSimClearCalls();
    EXPECT_TRUE(m_pTask->SubscribeSymbol(hSymbol, true));
    EXPECT_TRUE(m_pTask->SubscribeSymbol(hSymbol, false));
    EXPECT_FALSE(m_pTask->SubscribeSymbol(nullptr, true));
    const std::vector<VexSimCall> calls = VexSimCalls();
    // Exactly four calls, two for adding and two for removing, also shows that the null handle was
    // refused before the library was reached.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].strName, "VexSymbolAddQuote");
    EXPECT_EQ(calls[0].arrArgs, (std::vector<int>{2}));
    EXPECT_EQ(calls[1].strName, "VexSymbolAddTick");
    EXPECT_EQ(calls[1].arrArgs, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(calls[2].strName, "VexSymbolRemoveQuote");
    EXPECT_EQ(calls[2].arrArgs, (std::vector<int>{2}));
    EXPECT_EQ(calls[3].strName, "VexSymbolRemoveTick");
    EXPECT_EQ(calls[3].arrArgs, (std::vector<int>{1, 2}));
    for (const VexSimCall& c : calls) EXPECT_EQ(c.hSymbol, hSymbol);
    // Subscribing does not hand the handle over. It was never put into a slot, so the test gives
    // it back.
    VexReleaseSymbol(hSymbol);
}

TEST_F(TaskObject, ReleaseSymbolsGivesBackExactlyTheHandlesOfSlotsZeroToThree) {
    void* h0 = VexGetSymbol("TXF.TF");
    void* h2 = VexGetSymbol("2330.TW");
    void* h4 = VexGetSymbol("IBM.US");
    // Refused slots leave the handle with the caller, which is why h4 is still open after
    // ReleaseSymbols and is released here by hand.
    EXPECT_FALSE(m_pTask->SetSymbolHandle(4, h4));
    EXPECT_FALSE(m_pTask->SetSymbolHandle(99, h4));
    EXPECT_TRUE(m_pTask->SetSymbolHandle(2, h2));
    // A null handle is accepted and takes up an entry, hence the count of 3, but releasing it
    // makes no library call.
    EXPECT_TRUE(m_pTask->SetSymbolHandle(1, nullptr));
    EXPECT_TRUE(m_pTask->SetSymbolHandle(0, h0));
    EXPECT_EQ(m_pTask->SymbolHandles().GetCount(), 3);
    m_pTask->SubscribeSymbol(h0, true);
    VexSimClearCalls();
    m_pTask->ReleaseSymbols();
    const std::vector<VexSimCall> calls = VexSimCalls();
    // Two real handles with three calls each. They go in slot order, 0 before 2, although slot 2
    // was filled first, and h2 gets its remove calls without ever having been subscribed.
    ASSERT_EQ(calls.size(), 6u);
    const char* names[] = {"VexSymbolRemoveQuote", "VexSymbolRemoveTick", "VexReleaseSymbol"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[i].strName, names[i % 3]);
        EXPECT_EQ(calls[i].hSymbol, i < 3 ? h0 : h2);
    }
    EXPECT_TRUE(m_pTask->SymbolHandles().IsEmpty());
    EXPECT_EQ(VexSimOpenHandles(), 1);  // slot 4 was never taken
    VexReleaseSymbol(h4);
    // A second release finds nothing.
    VexSimClearCalls();
    m_pTask->ReleaseSymbols();
    EXPECT_TRUE(VexSimCalls().empty());
}

TEST_F(TaskObject, StopSavesTheStateAndStartBringsItBackWithAFreshBase) {
    Arm("0", "200", "10");
    CheckTick(VolumeTick(2305, 5));                   // the base 2300
    // 2505 - 2300 = 205, one whole step of 200. The base moves by that step and not to the
    // record's volume, so the 5 left over count towards the next step.
    ASSERT_EQ(CheckTick(VolumeTick(2505)).nMode, 2);  // a prompt: base 2500
    ASSERT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);
    m_host.m_log.Clear();
    m_pTask->SetStatusStartStop(0);
    EXPECT_EQ(State(), TASK_STOPPED);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_CONFIRMING);
    // If a second stop saved the current state again, the saved state would be the stopped one and
    // a start could not bring the task back to work.
    m_pTask->SetStatusStartStop(0);  // stopped already: the saved state stays
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_CONFIRMING);
    // Stopping keeps the base; it is the start that sets it to 0, which means none taken. The next
    // record then gives a new one, so volume traded during the stop triggers nothing.
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 2500.0);
    m_pTask->SetStatusStartStop(2);  // any non-zero value starts
    EXPECT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 0.0);
    // A start without a stop before it still forgets the base.
    CheckTick(VolumeTick(10));
    ASSERT_EQ(m_pTask->Lots().dMarketTotalVol, 10.0);
    m_pTask->SetStatusStartStop(1);
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 0.0);
    EXPECT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);  // the previous state, as saved
    std::vector<std::string> arrStartStop;
    for (const std::string& strLine : LogLines(1))
        if (strLine.find("SetStatusStartStop") != std::string::npos) arrStartStop.push_back(strLine);
    // Four calls, four lines: the third STOP belongs to the call with 2, which does start the
    // task, and START is logged for the call with 1.
    EXPECT_EQ(arrStartStop, (std::vector<std::string>{
                                TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - STOP"),
                                TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - STOP"),
                                TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - STOP"),
                                TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - START"),
                            }));
}

TEST_F(TaskObject, StartMakesPendingOrdersDueNowAndRestoresTheSavedState) {
    Arm("0", "200", "10");
    ASSERT_EQ(TriggerSteps(2).nMode, 2);  // two orders to confirm
    ASSERT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);
    m_pTask->SetStatusStartStop(0);
    // An hour passes so that the send times checked below can only come from the start, not from
    // the trigger that made the orders.
    Now() += 3600;
    m_pTask->SetStatusStartStop(1);
    EXPECT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);  // not 4
    for (INT_PTR i = 0; i < 2; ++i) EXPECT_EQ(m_pTask->PendingOrder(i).m_tSendTime, Now());
}

TEST_F(TaskObject, ReleaseGivesBackHandlesAndOrdersAndLogsNothing) {
    Arm("1", "200", "10");
    void* hSymbol = VexGetSymbol("TXF.TF");
    m_pTask->SetSymbolHandle(0, hSymbol);
    m_pTask->SubscribeSymbol(hSymbol, true);
    Slice(2);
    // Cleared right before the release, so any line found afterwards was written by it.
    m_host.m_log.Clear();
    m_pTask->Release();
    // TearDown releases whatever pointer is left, so without this the task would be released
    // twice.
    m_pTask = nullptr;
    EXPECT_EQ(VexSimOpenHandles(), 0);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
}

// The host cannot take an exception: whatever the host's own objects throw
// ends at the task's boundary as a refusal.
TEST_F(TaskObject, NothingThrownLeavesAHostCalledOperation) {
    Arm("1", "200", "10");
    Slice(1);
    // The hook throws when the order is already in the panel's hands, so the send answers 0
    // instead of 1 while the order still counts.
    m_host.m_panel.SetSubmitHook([](CVoreviOrderArray*) { throw std::runtime_error("host failure"); });
    EXPECT_NO_THROW(EXPECT_EQ(SendOrders(20240102, 90000).nResult, 0));
    // Handed over is handed over: whatever the host did with the order, it is
    // counted and gone, never sent a second time.
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(Status().m_nSentQty, 20);
    // This order has to be made while a price can still be worked out. It is the one found pending
    // at the end, after the next attempt fails.
    Slice(1);
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = 2;
    // With these settings the price is worked out through the host's tick function, which is made
    // to throw next. The changed request is handed to the task again so that it prices by them.
    m_pTask->CopySettingData(&m_host.m_request);
    m_host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool, double) -> double { throw std::bad_alloc(); });
    EXPECT_NO_THROW(EXPECT_EQ(m_pTask->GetOrderPrice(10.0), 0.0));
    // Leaving a step due makes no order and so asks for no price; the exception is met only in
    // TradeVolDivide.
    LeaveStepsDue(1);
    EXPECT_NO_THROW(EXPECT_EQ(m_pTask->TradeVolDivide("x", 10.0), 0));
    EXPECT_EQ(PendingOrders().size(), 1u);  // the order being made is not kept
    CVoreviOrder order;
    EXPECT_NO_THROW(EXPECT_EQ(m_pTask->FillOrder(&order, 10.0), 0));
}
