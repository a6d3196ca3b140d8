// Memory running out at any point of a task's work: each allocation of a
// host's sequence of calls fails in turn, once, and whatever the task did
// then, the lots it counts as sent are the lots the order panel received.
// (A 32-bit host has 2 GB of address space; an order of millions of lots
// can use it up.)
#include <algorithm>
#include <cstdlib>

#include "support/alloc_failure.h"
#include "trigger_fixture.h"

using namespace task_test;

namespace {

struct RunResult {
    bool bFailed = false;     // the armed allocation was reached
    long long nReceived = 0;  // lots the panel received
    long long nCountedAhead = 0;
    bool bRebuildFailed = false;  // the rebuild could not read its string whole
    long long nMiscounted = 0;
    long long nAfterRestart = 0;  // lots received from the rebuilt task
};

class AllocationFailure : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        // The host's own records keep nothing that would allocate.
        m_host.m_log.SetKeep(false);
        m_host.m_panel.SetKeep(false);
        m_host.m_request.m_nVol = 60;
        m_host.m_panel.SetSubmitHook([this](CVoreviOrderArray* pOrders) {
            for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
                m_nReceived += pOrders->GetAt(i)->m_nQty;
                ++m_nReceivedOrders;
            }
        });
    }
    void TearDown() override {
        m_host.m_panel.SetSubmitHook(nullptr);
        TriggerFixture::TearDown();
    }

    // A call into the task with the countdown running; the host's own work
    // around it does not count. Nothing the task does throws, but the host's
    // copy of a text it passes by value may fail before the call: the host
    // then makes the call again.
    template <class Call>
    void Task(Call call) {
        if (m_nLeft > 0) FailAllocation(m_nLeft);
        bool bCalled = false;
        try {
            call();
            bCalled = true;
        } catch (const CMemoryException&) {
        }
        m_nLeft = AllocationsBeforeFailure();
        m_bFailed = m_bFailed || AllocationFailed();
        FailAllocation(0);
        if (!bCalled) call();
        // After every call: counted is received (and what a restore counted
        // ahead); a rebuild that failed counts nothing.
        const TaskStatus status = StatusOf(*m_pTask);
        if (status.m_nState != TASK_ERROR_ORDER && status.m_nSentQty != m_nReceived + m_nCountedAhead) ++m_nMiscounted;
    }
    void Tick(int nVol52, int nVol51 = 0) {
        const CQuoteBytes bytes = BuildTick(VolumeTick(nVol52, nVol51));
        CheckResult r;
        Task([&] { r.bResult = m_pTask->CheckTask(bytes.Record(), &r.nTriggered, &r.nMode, &r.strTriggerID); });
        if (r.nTriggered == 1 && r.nMode == 2) m_arrPrompts.push_back(r.strTriggerID);
    }
    void Yes(size_t nPrompt) {
        if (nPrompt >= m_arrPrompts.size()) return;
        CString strId = m_arrPrompts[nPrompt];
        Task([&] { m_pTask->ReleaseOrders(strId); });
    }
    // As the host does: only while the task says it is sending.
    void Send() {
        if ((m_pTask->GetState() & TASK_SENDING) == 0) return;
        int nDate = 0;
        int nTime = 0;
        LocalDateTime(Now(), nDate, nTime);
        int nSent = 0;
        int nFlag2 = 0;
        Task([&] { m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2); });
    }
    // The host keeps the row's string (asking again when the row could not
    // be filled), and builds the task again from it.
    void Restart() {
        TaskRow row{};
        int nFilled = 0;
        while (nFilled == 0) Task([&] { nFilled = m_pTask->GetTaskRow(&row); });
        const CString strSaved = row.m_strStatusParam;
        RenewTask();
        // What the rebuilt task counts beyond what was received is what the
        // stored count says; it is taken before the check after the call.
        m_nCountedAhead = CountAheadOf(strSaved);
        Task([&] { m_pTask->SetTaskData(strSaved, &m_host.m_request, Now()); });
        TaskStatus status;
        m_pTask->GetTaskStatus(&status);
        m_nReceivedAtRestart = m_nReceived;
        m_bRebuildFailed = status.m_nState == TASK_ERROR_ORDER;
    }

    // The host's sequence, the nth allocation in it failing; then the rest of
    // the day without failures, every prompt answered yes.
    RunResult RunWithFailure(long nNth, const char* pszDirect) {
        RenewTask();
        Arm(pszDirect, "200", "10");  // slices of 20 of 60 lots
        m_nReceived = 0;
        m_nReceivedOrders = 0;
        m_nCountedAhead = 0;
        m_arrPrompts.clear();
        m_arrPrompts.reserve(16);
        m_nLeft = nNth;
        m_bFailed = false;
        m_nMiscounted = 0;

        Tick(2305, 5);
        Tick(2700);  // two steps
        Tick(2900);  // every lot in orders
        Yes(0);
        Send();
        Restart();
        Tick(2905, 5);  // the rebuilt orders offered again, when they are to be confirmed
        Yes(1);
        Send();
        Tick(3100);
        Send();

        RunResult run;
        run.bFailed = m_bFailed;
        m_nLeft = 0;
        for (size_t i = 0; i < m_arrPrompts.size(); ++i) Yes(i);
        for (int nVol = 3300; nVol <= 5000; nVol += 200) {
            Tick(nVol);
            for (size_t i = 0; i < m_arrPrompts.size(); ++i) Yes(i);
            Send();
        }
        run.nReceived = m_nReceived;
        run.nCountedAhead = m_nCountedAhead;
        run.bRebuildFailed = m_bRebuildFailed;
        run.nMiscounted = m_nMiscounted;
        run.nAfterRestart = m_nReceived - m_nReceivedAtRestart;
        return run;
    }

    // The sent count of a stored string as whole slices of 20, within the 60
    // lots, over the lots received.
    long long CountAheadOf(const CString& strSaved) const {
        const int nStatus = strSaved.Find("_#F06=");
        const long long nCount = nStatus < 0 ? 0 : std::atoll(strSaved.GetString() + nStatus + 6);
        return std::min(60LL, nCount * 20) - m_nReceived;
    }

    std::vector<CString> m_arrPrompts;
    long long m_nMiscounted = 0;  // calls after which counted and received differ
    long long m_nReceived = 0;
    long long m_nReceivedOrders = 0;
    long long m_nCountedAhead = 0;
    long m_nLeft = 0;
    bool m_bFailed = false;
    long long m_nReceivedAtRestart = 0;
    bool m_bRebuildFailed = false;
};

}  // namespace

TEST_F(AllocationFailure, EachFailingAllocationLeavesTheSentCountersEqualToWhatThePanelReceived) {
    for (const char* pszDirect : {"1", "0"}) {
        long nRuns = 0;
        long nShort = 0;
        long nRebuildsFailed = 0;
        for (long nNth = 1; !HasFailure(); ++nNth) {
            SCOPED_TRACE(std::string(pszDirect) + ", allocation " + std::to_string(nNth) + " fails");
            const RunResult run = RunWithFailure(nNth, pszDirect);
            if (!run.bFailed) break;  // past the last allocation of the sequence
            ++nRuns;
            TaskStatus status;
            m_pTask->GetTaskStatus(&status);
            EXPECT_LE(run.nReceived, 60);
            EXPECT_EQ(run.nMiscounted, 0);
            if (run.bRebuildFailed) {
                // A rebuild that could not read its string whole trades no more.
                EXPECT_EQ(run.nAfterRestart, 0);
                EXPECT_EQ(status.m_nState, TASK_ERROR_ORDER);
                ++nRebuildsFailed;
                continue;
            }
            // Counted is received, apart from what the restore took the
            // stored count to mean (never less than was received).
            EXPECT_GE(run.nCountedAhead, 0);
            EXPECT_EQ(status.m_nSentQty, run.nReceived + run.nCountedAhead);
            // Nothing pending is never a task left waiting.
            if ((m_pTask->PendingCount() == 0)) {
                EXPECT_TRUE((status.m_nState & (TASK_WATCHING | TASK_SENDING)) != 0 ||
                            status.m_nState == TASK_COMPLETED)
                    << status.m_nState;
            }
            if (run.nReceived + run.nCountedAhead < 60) ++nShort;
        }
        // The sequence allocates at every step it takes: many points failed
        // (copies of texts share their blocks, so a text's copy is no step).
        EXPECT_GT(nRuns, 50) << pszDirect;
        RecordProperty(std::string("runs_") + pszDirect, static_cast<int>(nRuns));
        RecordProperty(std::string("short_") + pszDirect, static_cast<int>(nShort));
        RecordProperty(std::string("rebuilds_failed_") + pszDirect, static_cast<int>(nRebuildsFailed));
    }
}

// A task whose settings record could not be made (memory ran out while it
// was built) refuses every operation that needs the record and changes
// nothing the host can see.
class WithoutSettingsRecord : public TriggerFixture {
protected:
    // The fixture's task in place of one built while an allocation fails,
    // the first that comes out without its settings record.
    void RenewWithoutSettings() {
        m_pTask->Release();
        m_pTask = nullptr;
        for (long nNth = 1; nNth <= 8 && m_pTask == nullptr; ++nNth) {
            FailAllocation(nNth);
            CduVovidOvir_Pelk_POVCheckPrice* p = new (std::nothrow) CduVovidOvir_Pelk_POVCheckPrice();
            FailAllocation(0);
            if (p == nullptr) continue;
            if (p->Settings() == nullptr) {
                m_pTask = p;
                break;
            }
            p->Release();
        }
        ASSERT_NE(m_pTask, nullptr);
        m_pTask->SetTradeService(&m_host.m_service);
        m_pTask->SetOrderPanel(&m_host.m_panel);
        m_pTask->SetTaskIds(kRuleId, kTaskId);
    }
};

TEST_F(WithoutSettingsRecord, OperationsThatNeedTheSettingsRefuse) {
    RenewWithoutSettings();
    m_host.m_log.Clear();
    EXPECT_EQ(m_pTask->CopySettingData(&m_host.m_request), 0);
    EXPECT_EQ(m_pTask->GetOrderText("TXF.TF", 1, 3, 'B', 'R', 0, 0, 3, 0), "");
    EXPECT_TRUE(m_host.m_log.Lines().empty());

    Arm("1", "200", "10");
    EXPECT_EQ(m_pTask->ParamValues().GetSize(), 7);
    EXPECT_EQ(m_pTask->TradeVolDivide("t", 1.0), 0);
    CVoreviOrder order;
    EXPECT_EQ(m_pTask->FillOrder(&order, 1.0), 0);
    EXPECT_DOUBLE_EQ(m_pTask->GetOrderPrice(1.0), 0.0);
    // Records that would trigger make no order.
    Check(2305, 5);
    Check(2705);
    EXPECT_TRUE(PendingOrders().empty());
    const SendResult sent = SendOrders(20240102, 235959);
    EXPECT_EQ(sent.nResult, 0);
    EXPECT_EQ(sent.nSent, -1);  // left alone
    EXPECT_EQ(sent.nFlag2, -1);
    CString strAll;
    EXPECT_EQ(m_pTask->ReleaseOrders(strAll), 0);
    EXPECT_TRUE(m_host.m_panel.AllOrders().empty());

    TaskRow row{};
    row.m_nState = -77;
    EXPECT_EQ(m_pTask->GetTaskRow(&row), 0);
    EXPECT_EQ(row.m_nState, -77);
    EXPECT_EQ(row.m_strTaskID, "");
}
