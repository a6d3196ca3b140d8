// The host calls its objects' operations by place in their tables. These tests
// call each listed operation by slot number, the way the host and the plug-in
// do across the boundary, and check that the right operation answers.
#include <gtest/gtest.h>

#include "sim/host/sim_host.h"
#include "support/call_slot.h"

namespace {

using pov_test::CallSlot;

// Calls every listed slot with no arguments and ignores any result. The slots alone prove nothing
// here, so each caller checks afterwards that no counter has moved.
void CallReserved(void* pObject, std::initializer_list<int> slots) {
    for (int nSlot : slots) CallSlot<void>(pObject, nSlot);
}

// Sums the counters of all operations, so a reserved slot that lands on any counted operation
// shows up, whichever one it is.
int TotalCalls(const CSimTradeService& service) {
    int nTotal = 0;
    for (int i = 0; i < SIM_OP_COUNT; ++i) nTotal += service.CallCount(static_cast<SimTradeOp>(i));
    return nTotal;
}

}  // namespace

TEST(SlotOrder, TradeHost) {
    CSimHost host;
    IdaTradeHost* pHost = &host.m_host;
    CallReserved(pHost, {0, 1, 2, 3, 4, 5});
    // This has to come before slots 6 and 7 are called, since those raise the same two counters.
    EXPECT_EQ(host.m_host.m_nServiceCalls + host.m_host.m_nPanelCalls, 0);
    EXPECT_EQ(CallSlot<IdaTradeService*>(pHost, 6), static_cast<IdaTradeService*>(&host.m_service));
    EXPECT_EQ(CallSlot<IdaOrderPanel*>(pHost, 7), static_cast<IdaOrderPanel*>(&host.m_panel));
    EXPECT_EQ(host.m_host.m_nServiceCalls, 1);
    EXPECT_EQ(host.m_host.m_nPanelCalls, 1);
}

TEST(SlotOrder, TradeService) {
    CSimHost host;
    IdaTradeService* pService = &host.m_service;
    // A step of 100 makes the direction visible in the result: from 50.0, up gives 150.0 and down
    // gives -50.0.
    host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool bUp, double fPrice) { return bUp ? fPrice + 100.0 : fPrice - 100.0; });
    // Of slots 0 to 31 this leaves out 0, 1, 7, 12, 20, 29 and 31, which are called one by one
    // below.
    CallReserved(pService,
                 {2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 30});
    EXPECT_EQ(TotalCalls(host.m_service), 0);

    EXPECT_EQ(CallSlot<IdaContractInfo*>(pService, 0), static_cast<IdaContractInfo*>(&host.m_contractInfo));
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_GET_CONTRACT_INFO), 1);
    EXPECT_EQ(CallSlot<IdaTradeLog*>(pService, 1), static_cast<IdaTradeLog*>(&host.m_log));
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_GET_LOG), 1);

    EXPECT_DOUBLE_EQ(CallSlot<double>(pService, 7, CString("2330"), CString("2331"), 1, 50.0), 150.0);
    EXPECT_DOUBLE_EQ(CallSlot<double>(pService, 7, CString("TXF"), CString(""), 0, 50.0), -50.0);
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_STEP_TICK_PRICE), 2);
    // The recorded arguments are those of the latest call, so these values come from the downward
    // step and differ from the first call's except for the price.
    EXPECT_EQ(host.m_service.m_strLastStepProdID, "TXF");
    EXPECT_EQ(host.m_service.m_strLastStepProdID2, "");
    EXPECT_EQ(host.m_service.m_nLastStepUp, 0);
    EXPECT_DOUBLE_EQ(host.m_service.m_fLastStepPrice, 50.0);

    EXPECT_EQ(CallSlot<CString>(pService, 12, 12.5), "12.5");
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_FORMAT_PRICE), 1);

    // The answer is read as a whole int, so it must be exactly 1 or 0. A sign and a decimal point
    // are accepted, while one trailing letter rejects the text.
    EXPECT_EQ(CallSlot<int>(pService, 20, CString("-12.5")), 1);
    EXPECT_EQ(CallSlot<int>(pService, 20, CString("12a")), 0);
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_IS_NUMBER_TEXT), 2);
    EXPECT_EQ(host.m_service.m_strLastNumberText, "12a");

    // (1, 2) tells the two comparisons apart: not equal, but less.
    EXPECT_EQ(CallSlot<int>(pService, 29, 1.0, 2.0), 0);
    EXPECT_EQ(CallSlot<int>(pService, 29, 2.0, 2.0), 1);
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_PRICE_EQUAL), 2);
    EXPECT_EQ(CallSlot<int>(pService, 31, 1.0, 2.0), 1);
    EXPECT_EQ(CallSlot<int>(pService, 31, 3.0, 2.0), 0);
    EXPECT_EQ(host.m_service.CallCount(SIM_OP_LESS_OR_EQUAL), 2);
    // The last pair was (3.0, 2.0), so operands passed in the wrong order would show here.
    EXPECT_DOUBLE_EQ(host.m_service.m_fLastLessA, 3.0);
    EXPECT_DOUBLE_EQ(host.m_service.m_fLastLessB, 2.0);
    // One call each for slots 0, 1 and 12 and two each for 7, 20, 29 and 31 make 3 + 8 = 11, so no
    // call was counted under a second operation as well.
    EXPECT_EQ(TotalCalls(host.m_service), 11);
}

TEST(SlotOrder, ContractInfo) {
    CSimContractInfo info;
    IdaContractInfo* pInfo = &info;
    CallReserved(pInfo, {0, 1, 2, 3, 5, 6});
    EXPECT_EQ(info.m_nLotUnitCalls + info.m_nUnitNameCalls, 0);
    // Type 0 and TT 7 differ, so swapped arguments would be noticed in the recorded fields.
    EXPECT_EQ(CallSlot<int>(pInfo, 4, 0, 7, CString("2330")), 1000);
    EXPECT_EQ(info.m_nLotUnitCalls, 1);
    EXPECT_EQ(info.m_nLastType, 0);
    EXPECT_EQ(info.m_nLastTT, 7);
    EXPECT_EQ(info.m_strLastProdID, "2330");
    EXPECT_EQ(CallSlot<CString>(pInfo, 7, 1, 8, CString("TXF"), 0), SIM_UNIT_WORD_CONTRACT);
    EXPECT_EQ(info.m_nUnitNameCalls, 1);
    // Slot 7 records into the same fields as slot 4; new values in each of them keep leftovers of
    // the earlier call from passing.
    EXPECT_EQ(info.m_nLastType, 1);
    EXPECT_EQ(info.m_nLastTT, 8);
    EXPECT_EQ(info.m_strLastProdID, "TXF");
    EXPECT_EQ(info.m_nLastZero, 0);
}

TEST(SlotOrder, TradeLog) {
    CSimLog log;
    const CString strLine("CduVovidOvir_Pelk_POV::MakeTaskCenter");
    // The text goes in by address here, unlike the strings passed by value to the service's slots.
    CallSlot<void>(static_cast<IdaTradeLog*>(&log), 0, 2, &strLine);
    // Stops the test here if the count is wrong, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].nLevel, 2);
    EXPECT_EQ(log.Lines()[0].strText, "CduVovidOvir_Pelk_POV::MakeTaskCenter");
}

TEST(SlotOrder, OrderPanel) {
    CSimOrderPanel panel;
    IdaOrderPanel* pPanel = &panel;
    CallReserved(pPanel, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    EXPECT_EQ(panel.ColorCalls() + panel.SubmitCalls(), 0);
    panel.SetColor(3, RGB(1, 2, 3));
    // Only colour 3 was set, so index 4 must give the panel's default; asking for both shows that
    // the index gets through.
    EXPECT_EQ(CallSlot<COLORREF>(pPanel, 4, 4), RGB(212, 208, 200));
    EXPECT_EQ(CallSlot<COLORREF>(pPanel, 4, 3), RGB(1, 2, 3));
    EXPECT_EQ(panel.ColorCalls(), 2);

    CVoreviOrder order;
    order.m_nQty = 20;
    order.m_strTriggerID = "t1";
    CVoreviOrderArray arr;
    // The array holds the address of an order on the stack, so nothing reached through slot 23 may
    // delete it.
    arr.Add(&order);
    CallSlot<void>(pPanel, 23, &arr);
    ASSERT_EQ(panel.Batches().size(), 1u);
    ASSERT_EQ(panel.Batches()[0].size(), 1u);
    EXPECT_EQ(panel.Batches()[0][0].m_nQty, 20);
    EXPECT_EQ(panel.Batches()[0][0].m_strTriggerID, "t1");
}

TEST(SlotOrder, HostOrderRequestTextInThirdSlot) {
    CSimOrderRequest request;
    request.m_strTradeText = "trade text";
    CHostTradeData* pRequest = &request;
    CallReserved(pRequest, {0, 1});
    EXPECT_EQ(request.m_nTradeTextCalls, 0);
    // Starts with other text so that the result shows it was replaced, not left alone or appended
    // to.
    CString strOut("old");
    CallSlot<void>(pRequest, 2, &strOut);
    EXPECT_EQ(strOut, "trade text");
    EXPECT_EQ(request.m_nTradeTextCalls, 1);
}

// The order's one operation frees it when bit 0 is set, as the host does.
TEST(SlotOrder, OrderDeletingDestructorInFirstSlot) {
    // Must come from new, because the call with bit 0 set also releases the memory. The pointer is
    // dangling afterwards and must not be deleted again.
    CVoreviOrder* pOrder = new CVoreviOrder;
    pOrder->m_strProdID = "a text that needs its own allocation to be freed";
    CallSlot<void*>(pOrder, 0, 1u);  // a missed or doubled free shows in the sanitized build

    // Without bit 0 the object is destroyed in place and its memory kept.
    alignas(CVoreviOrder) unsigned char storage[sizeof(CVoreviOrder)];
    // Built in stack storage, which must never be handed to delete. The slot call below runs the
    // destructor, so no explicit destructor call may follow it.
    CVoreviOrder* pInPlace = new (storage) CVoreviOrder;
    pInPlace->m_strTriggerID = "another text with an allocation of its own";
    // With flag 0 the call still returns the object's address, which is the start of the storage.
    EXPECT_EQ(CallSlot<void*>(pInPlace, 0, 0u), static_cast<void*>(storage));
}
