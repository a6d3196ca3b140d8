// Building tasks: the refusals in their order, each with its box and log
// lines and nothing left behind (no symbol handle open; leaks are the
// sanitizer build's to find), and the tasks that are made.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include "resources/string_ids.h"
#include "rule_fixture.h"
#include "sim/libs/vexproxy_sim.h"
#include "support/call_slot.h"
#include "support/test_guid.h"

namespace {

// Entry line of both MakeTask and MakeTaskFromParam; the expected lines below are built by
// appending to it, so the spaces in the suffixes count.
const std::string kEntry = "CduVovidOvir_Pelk_POV::MakeTaskCenter";
// Marker for the out parameter. After a refusal it must still be there, which shows the call wrote
// nothing; starting from null could not tell that from a null written by the plug-in. It points at
// no object and must not be dereferenced or released.
ITradeTask* const kUntouched = reinterpret_cast<ITradeTask*>(static_cast<std::uintptr_t>(0x5A5A5A50));

// Starts from a request and panel settings that the plug-in accepts, so a test changes just the
// value it is about. Tasks handed to Keep are released in TearDown, where the count of open symbol
// handles must then be back at 0.
class MakeTaskTest : public RuleTest {
protected:
    void SetUp() override {
        RuleTest::SetUp();
        // The simulator is reached through free functions and outlives a test, so it is reset here
        // and again in TearDown; otherwise recorded calls or a forced failure could leak into the
        // next test.
        VexSimReset();
        m_host.m_request.m_strProdID = "2330.TW";
        m_host.m_request.m_eType = 0;
        m_host.m_request.m_eBS = 'B';
        m_host.m_request.m_nVol = 5000;
        TypeSettings("200", "10");
        // Last step, so that exact comparisons of LogLines see nothing logged while the fixture
        // was set up.
        m_host.m_log.Clear();
    }
    void TearDown() override {
        // Tasks go first because a living task holds its symbol handle open; counting before this
        // loop would report handles that are still rightly in use.
        for (ITradeTask* pTask : m_arrTasks) pTask->Release();
        EXPECT_EQ(VexSimOpenHandles(), 0);
        VexSimReset();
        RuleTest::TearDown();
    }
    // The task made, kept for release at the end; null when refused.
    ITradeTask* Keep(ITradeTask* pTask) {
        // Null and the marker are not stored, since TearDown calls Release on what is in the list.
        // The pointer comes back unchanged, so a call can be wrapped in a comparison.
        if (pTask != nullptr && pTask != kUntouched) m_arrTasks.push_back(pTask);
        return pTask;
    }
    // Names in call order, without arguments: enough to show what was opened, given back or not
    // reached.
    std::vector<std::string> VexCallNames() const {
        std::vector<std::string> arrNames;
        for (const VexSimCall& call : VexSimCalls()) arrNames.push_back(call.strName);
        return arrNames;
    }
    std::vector<ITradeTask*> m_arrTasks;
};

}  // namespace

// The cases share one rule, so the loop sets the fields that vary and clears boxes, log and
// recorded calls before each. A case may carry several faults at once: "futures composite" is also
// split, spaced and set to fail on the symbol, yet must give just the composite message.
TEST_F(MakeTaskTest, RefusalsComeInOrderWithTheirMessagesAndLogLines) {
    struct RefusalCase {
        const char* pszName;
        int eType;
        int nVolDivide;
        int nInterval;
        bool bSymbolFails;
        UINT nMessageID;  // 0: no box
        std::vector<std::string> arrLog;
        // Empty for the composite and split refusals: they must come before a symbol is opened,
        // even where opening would fail.
        std::vector<std::string> arrVexCalls;
    };
    const std::string strComposite = Res(IDS_ERR_COMPOSITE);
    const std::string strDivide = Res(IDS_ERR_DIVIDE);
    const RefusalCase kCases[] = {
        // The composite check comes first, also when the order is split.
        {"futures composite", 6, 3, 5, true, IDS_ERR_COMPOSITE, {kEntry, kEntry + " error " + strComposite}, {}},
        {"options composite", 3, 0, 0, false, IDS_ERR_COMPOSITE, {kEntry, kEntry + " error " + strComposite}, {}},
        {"split", 0, 2, 0, true, IDS_ERR_DIVIDE, {kEntry, kEntry + " error " + strDivide}, {}},
        {"spaced", 1, 0, 5, false, IDS_ERR_DIVIDE, {kEntry, kEntry + " error " + strDivide}, {}},
        {"no symbol handle", 0, 0, 0, true, 0, {kEntry, kEntry + " new symbol1 handle error"}, {"VexGetSymbol"}},
    };
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        m_host.m_request.m_eType = c.eType;
        m_host.m_request.m_nVolDivide = c.nVolDivide;
        m_host.m_request.m_nInterval = c.nInterval;
        // Set for true and false alike, because the simulator keeps the setting from one case to
        // the next.
        VexSimSetGetSymbolFails("2330.TW", c.bSymbolFails);
        VexSimClearCalls();
        ClearBoxes();
        m_host.m_log.Clear();

        ITradeTask* pTask = kUntouched;
        EXPECT_EQ(m_pRule->MakeTask(&m_host.m_request, &pTask), 0);
        // Keep also covers a failing test: a task made by mistake is stored and released instead
        // of leaking.
        EXPECT_EQ(Keep(pTask), kUntouched);
        if (c.nMessageID != 0) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].strText, Res(c.nMessageID));
            EXPECT_EQ(Boxes()[0].strCaption, Res(IDS_CAPTION));
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_EQ(LogLines(), c.arrLog);
        EXPECT_EQ(VexCallNames(), c.arrVexCalls);
        EXPECT_EQ(VexSimOpenHandles(), 0);
    }
}

TEST_F(MakeTaskTest, NoRequestIsRefusedSilently) {
    ITradeTask* pTask = kUntouched;
    // A value the call would not give, so the 0 expected below must have been written by
    // MakeTaskFromParam even though it refuses. The task pointer, in contrast, stays as it was.
    int nSending = 7;
    EXPECT_EQ(m_pRule->MakeTask(nullptr, &pTask), 0);
    EXPECT_EQ(m_pRule->MakeTaskFromParam("", nullptr, &pTask, &nSending), 0);
    EXPECT_EQ(pTask, kUntouched);
    EXPECT_EQ(nSending, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{kEntry, kEntry}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(VexSimCalls().empty());
}

TEST_F(MakeTaskTest, InvalidPanelOpensThenGivesBackTheSymbol) {
    // The request itself is fine and the volume box is empty, so the refusal comes from the panel
    // check, which runs after the symbol has been opened.
    TypeSettings("", "10");
    ITradeTask* pTask = kUntouched;
    EXPECT_EQ(m_pRule->MakeTask(&m_host.m_request, &pTask), 0);
    EXPECT_EQ(Keep(pTask), kUntouched);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].strText, Res(IDS_ERR_VOL_EMPTY));
    // CheckParam joins its name and message without a blank. The line ending in a blank is the
    // settings line with an empty parameter string after it.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{kEntry, "CduVovidOvir_Pelk_POV::CheckParam" + Res(IDS_ERR_VOL_EMPTY),
                                        kEntry + " ", kEntry + " strParam empty"}));
    // Just the two ends are fixed: opened first, given back last. Calls in between may change
    // without breaking the test.
    const std::vector<std::string> arrCalls = VexCallNames();
    ASSERT_FALSE(arrCalls.empty());
    EXPECT_EQ(arrCalls.front(), "VexGetSymbol");
    EXPECT_EQ(arrCalls.back(), "VexReleaseSymbol");
    EXPECT_EQ(VexSimOpenHandles(), 0);

    // From an empty parameter string the same, and the state word reads 0.
    int nSending = 7;
    EXPECT_EQ(m_pRule->MakeTaskFromParam("", &m_host.m_request, &pTask, &nSending), 0);
    EXPECT_EQ(nSending, 0);
    EXPECT_EQ(pTask, kUntouched);
}

TEST_F(MakeTaskTest, MakeTaskTakesThePanelsSettingsUnderANewTaskId) {
    ITradeTask* pFirst = nullptr;
    ITradeTask* pSecond = nullptr;
    ASSERT_EQ(m_pRule->MakeTask(&m_host.m_request, &pFirst), 1);
    Keep(pFirst);
    ASSERT_EQ(m_pRule->MakeTask(&m_host.m_request, &pSecond), 1);
    Keep(pSecond);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const CString strFirst = pFirst->GetTaskId();
    const CString strSecond = pSecond->GetTaskId();
    EXPECT_TRUE(pov_test::IsGuidText(strFirst)) << strFirst.GetString();
    EXPECT_TRUE(pov_test::IsGuidText(strSecond)) << strSecond.GetString();
    EXPECT_NE(strFirst, strSecond);
    EXPECT_TRUE(Boxes().empty());
    // The entry line, then the settings as the task got them.
    const std::vector<std::string> arrRule = LogLines();
    // Two lines for each of the two calls; the first pair belongs to pFirst.
    ASSERT_EQ(arrRule.size(), 4u);
    EXPECT_EQ(arrRule[0], kEntry);
    // F01 holds the current time, so the line is checked in two parts around it: this prefix,
    // found at position 0, and then the fields from F02 on.
    EXPECT_EQ(arrRule[1].rfind(kEntry + " _#F00=1.00_#F01=", 0), 0u) << arrRule[1];
    EXPECT_NE(arrRule[1].find("_#F02=1_#F03=200_#F04=10_#F05=" + std::string(strFirst.GetString())), std::string::npos)
        << arrRule[1];
    // One open handle for each living task.
    EXPECT_EQ(VexSimOpenHandles(), 2);
}

TEST_F(MakeTaskTest, MakeTaskFromParamTakesTheStringsTaskIdAndLeavesThePanelAlone) {
    // F05 differs from a GUID on purpose: an id made afresh could not pass for it.
    const CString strParam = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=saved-task-id";
    TypeSettings("", "");  // would fail the checks if they ran
    ITradeTask* pTask = nullptr;
    int nSending = 7;
    ASSERT_EQ(m_pRule->MakeTaskFromParam(strParam, &m_host.m_request, &pTask, &nSending), 1);
    Keep(pTask);
    ASSERT_NE(pTask, nullptr);
    EXPECT_EQ(pTask->GetTaskId(), CString("saved-task-id"));
    EXPECT_EQ(nSending, 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(m_host.m_log.Contains(1, (kEntry + " " + strParam.GetString()).c_str()));
    EXPECT_FALSE(m_host.m_log.Contains("CheckParam"));
    // The product was opened and subscribed for the task.
    const std::vector<std::string> arrCalls = VexCallNames();
    ASSERT_FALSE(arrCalls.empty());
    EXPECT_EQ(arrCalls.front(), "VexGetSymbol");
    EXPECT_EQ(VexSimOpenHandles(), 1);
}

TEST_F(MakeTaskTest, ARestoredTaskWithPendingOrdersReportsItIsSending) {
    // F06 carries the pending orders, here 10 at 101.5000 and 10 at 101.0000.
    const CString strParam =
        "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=restored"
        "_#F06=3,2024/01/02_09:00:00,10,101.5000,10,101.0000,";
    // By this measure the fixture's 5000 is 5 lots, too few for the 20 lots pending.
    m_host.m_request.m_nVol = 100000;  // 100 lots: room for the two pending orders of 10
    ITradeTask* pTask = nullptr;
    // Starts at 0, unlike the 7 used elsewhere, because here the call must write 1.
    int nSending = 0;
    ASSERT_EQ(m_pRule->MakeTaskFromParam(strParam, &m_host.m_request, &pTask, &nSending), 1);
    Keep(pTask);
    EXPECT_EQ(nSending, 1);
    EXPECT_NE(pTask->GetState() & 4, 0);
    EXPECT_EQ(pTask->GetTaskId(), CString("restored"));
}

TEST_F(MakeTaskTest, AReleasedRuleLeavesItsTasksToTheHost) {
    ITradeTask* pTask = nullptr;
    ASSERT_EQ(m_pRule->MakeTask(&m_host.m_request, &pTask), 1);
    Keep(pTask);
    m_pRule->Release();
    // Cleared at once so that nothing later uses the released rule. The task is still in the list
    // and is released in TearDown, after its rule has gone.
    m_pRule = nullptr;
    EXPECT_TRUE(pov_test::IsGuidText(pTask->GetTaskId()));
    EXPECT_EQ(VexSimOpenHandles(), 1);
}

// Each task is stamped (F01, and the start time read from it) with the time
// it was made: the plug-in reads the system's clock, so the second task is
// made once that clock has moved on.
TEST_F(MakeTaskTest, EachTaskIsStampedWithTheTimeItWasMade) {
    // Clock readings on both sides of the call, between which the task's start time must fall,
    // both ends included.
    struct Made {
        INT64 tBefore;
        INT64 tAfter;
        TaskStatus status;
    };
    auto make = [this] {
        Made m{static_cast<INT64>(std::time(nullptr)), 0, TaskStatus{}};
        ITradeTask* pTask = nullptr;
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a lambda that returns Made.
        EXPECT_EQ(m_pRule->MakeTask(&m_host.m_request, &pTask), 1);
        m.tAfter = static_cast<INT64>(std::time(nullptr));
        if (Keep(pTask) != nullptr) pTask->GetTaskStatus(&m.status);
        return m;
    };
    const Made first = make();
    // The stamp counts whole seconds, so two tasks made at once could carry the same one. If
    // first.tAfter is 1000, the first stamp is at most 1000; the loop ends at 1001 or later, and
    // so the second stamp must differ.
    while (static_cast<INT64>(std::time(nullptr)) <= first.tAfter)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Made second = make();
    for (const Made* m : {&first, &second}) {
        EXPECT_GE(m->status.m_tStart, m->tBefore);
        EXPECT_LE(m->status.m_tStart, m->tAfter);
    }
    auto stamp = [](const Made& m) {
        const std::string strParam = m.status.m_strParam.GetString();
        const size_t nAt = strParam.find("_#F01=");
        // "_#F01=" is 6 characters long and a time such as "2024-01-02 09:00:00" is 19. A missing
        // field gives an empty text, which the size check below catches.
        return nAt == std::string::npos ? std::string() : strParam.substr(nAt + 6, 19);
    };
    EXPECT_EQ(stamp(first).size(), 19u) << first.status.m_strParam.GetString();
    EXPECT_NE(stamp(first), stamp(second));
}

// The rule side called by the places of its table, as the host calls it:
// each slot does what its place says. Release, the last call, is slot 7.
TEST_F(MakeTaskTest, TheRuleInterfaceAnswersByItsSlots) {
    using pov_test::CallSlot;
    // With the static type dropped, a call can name just a place in the table, so a method moved
    // or inserted in the interface shows up as a wrong answer here.
    void* pRule = m_pRule;
    EXPECT_EQ(CallSlot<CString>(pRule, 0), CString("65FACE81-9749-4B11-8862-069997195D13"));  // GetRuleId
    EXPECT_EQ(CallSlot<HWND>(pRule, 1), m_hPanel);                                            // GetPanelHandle
    CWnd* pPanel = CallSlot<CWnd*>(pRule, 2);                                                 // GetPanelWindow
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetSafeHwnd(), m_hPanel);
    EXPECT_EQ(CallSlot<CString>(pRule, 8), CString("POV"));  // GetRuleName
    // No result to compare: these calls show that the slots exist and return.
    CallSlot<void>(pRule, 9, 1, 2, 3);                       // the two reserved operations
    CallSlot<void>(pRule, 10, 4);

    CHostTradeData* pRequest = &m_host.m_request;
    ITradeTask* pTask = nullptr;
    ASSERT_EQ(CallSlot<int>(pRule, 3, pRequest, &pTask), 1);  // MakeTask
    EXPECT_TRUE(pov_test::IsGuidText(Keep(pTask)->GetTaskId()));
    const CString strSaved = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=0_#F03=300_#F04=5_#F05=saved-task-id";
    int nSending = 7;
    // The types are spelled out so that the string is passed as a const reference. The extra
    // parentheses keep the commas of the template list from splitting the macro's arguments. pTask
    // may be reused, as the first task is already kept.
    ASSERT_EQ((CallSlot<int, const CString&, CHostTradeData*, ITradeTask**, int*>(pRule, 4, strSaved, pRequest, &pTask,
                                                                                  &nSending)),
              1);  // MakeTaskFromParam
    EXPECT_EQ(Keep(pTask)->GetTaskId(), CString("saved-task-id"));
    EXPECT_EQ(nSending, 0);

    EXPECT_EQ((CallSlot<int, const CString&>(pRule, 5, strSaved)), 1);  // ApplyParam
    // The 300 comes from F03 of strSaved and replaces the 200 typed in SetUp.
    EXPECT_EQ(Text(4002), "300");
    CString strAhead;
    // The status field F06 is added to the end; what comes back must be the settings ahead of it,
    // unchanged.
    EXPECT_EQ((CallSlot<int, const CString&, CString*>(pRule, 6, strSaved + "_#F06=1,", &strAhead)),
              1);  // StripTaskStatus
    EXPECT_EQ(strAhead, strSaved);
    EXPECT_EQ(CallSlot<int>(pRule, 11, 144), 1);  // SetDpi
    // 144 dpi is 1.5 times the standard 96, and these are 1.5 times 130, 42, 120 and 20.
    EXPECT_EQ(RectInPanel(4002), (std::vector<int>{195, 63, 180, 30}));

    // Must stay last, as it destroys the panel that the checks above read. Both tasks outlive the
    // rule until TearDown.
    CallSlot<void>(pRule, 7);  // Release
    m_pRule = nullptr;
    EXPECT_FALSE(::IsWindow(m_hPanel));
}
