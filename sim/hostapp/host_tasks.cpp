#include "sim/hostapp/host_tasks.h"

#include <cstdlib>

#include "sim/driver/sim_clock.h"

namespace {

std::string Text(const CString& str) { return std::string(str.GetString(), static_cast<size_t>(str.GetLength())); }

// A list cell holds one line.
std::string OneLine(std::string str) {
    for (size_t nAt = str.find("\r\n"); nAt != std::string::npos; nAt = str.find("\r\n", nAt)) str.replace(nAt, 2, " ");
    for (char& c : str)
        if (c == '\r' || c == '\n') c = ' ';
    return str;
}

}  // namespace

void PendingInProgress(const std::string& strStatusParam, int& nOrders, int& nLots) {
    nOrders = 0;
    nLots = 0;
    size_t nKey = strStatusParam.find("_#F06=");
    if (nKey == std::string::npos) return;
    // Items each end with a comma: the count, the time, then lots and price,
    // and the record of what reached the panel (U...) behind them, no order.
    int nItem = 0;
    size_t nStart = nKey + 6;
    for (size_t nComma = strStatusParam.find(',', nStart); nComma != std::string::npos;
         nStart = nComma + 1, nComma = strStatusParam.find(',', nStart), ++nItem) {
        if (nItem >= 2 && strStatusParam.compare(nStart, 1, "U") == 0) break;
        if (nItem < 2 || nItem % 2 != 0) continue;
        ++nOrders;
        long nItemLots = std::strtol(strStatusParam.substr(nStart, nComma - nStart).c_str(), nullptr, 10);
        if (nItemLots > 0 && nItemLots <= 1000000000L - nLots) nLots += static_cast<int>(nItemLots);
    }
}

void CHostTasks::Enter(const CHostTask& task) {
    // The simulated contract information answers one lot unit whatever the
    // product; the host's answer depends on the product, so the task's is
    // set before every call into it.
    m_host.m_contractInfo.SetLotUnitOverride(task.m_nLotUnit);
}

CHostTask* CHostTasks::Arm(const CSimOrderRequest& request, const std::string& strProduct, int nLotUnit) {
    if (!m_pRule) return nullptr;
    auto pEntry = std::make_unique<CHostTask>();
    pEntry->m_strProduct = strProduct;
    pEntry->m_nLotUnit = nLotUnit;
    pEntry->m_request = request;
    Enter(*pEntry);
    ITradeTask* pTask = nullptr;
    if (!m_pRule->MakeTask(&pEntry->m_request, &pTask) || !pTask) return nullptr;
    pEntry->m_pTask = pTask;
    pEntry->m_nNumber = ++m_nLastNumber;
    m_arrTasks.push_back(std::move(pEntry));
    CHostTask& task = *m_arrTasks.back();
    StartTask(task);
    return &task;
}

void CHostTasks::StartTask(CHostTask& task) {
    if (!task.m_pTask) return;
    Enter(task);
    task.m_pTask->SetStatusStartStop(1);
    SendDue(task);
}

void CHostTasks::Feed(const std::string& strProduct, const QuoteRecord* pRecord, const TickValues& values) {
    if (!pRecord) return;
    // By place: the list does not change while a prompt is up (the window
    // is disabled), but every place is checked again after one.
    for (size_t i = 0; i < m_arrTasks.size(); ++i) {
        CHostTask& task = *m_arrTasks[i];
        if (!task.m_pTask || task.m_strProduct != strProduct) continue;
        Enter(task);
        task.m_monitor.Record(values);
        int nTriggered = 0;
        int nMode = 0;
        CString strTriggerID;
        task.m_pTask->CheckTask(pRecord, &nTriggered, &nMode, &strTriggerID);
        if (nTriggered) task.m_monitor.Trigger(Text(strTriggerID));
        if (nTriggered && nMode == 2) {
            HostTaskRow row;
            RowOf(task, row);
            task.m_monitor.Proposed(row.m_nPendingLots);
            bool bYes = m_events.ConfirmOrders(task, row);
            if (i >= m_arrTasks.size() || m_arrTasks[i].get() != &task || !task.m_pTask) continue;
            Enter(task);
            if (bYes)
                task.m_pTask->ReleaseOrders(strTriggerID);
            else
                task.m_pTask->CancelOrder(strTriggerID);
        }
        SendDue(task);
    }
}

void CHostTasks::SendDue() {
    for (size_t i = 0; i < m_arrTasks.size(); ++i) SendDue(*m_arrTasks[i]);
}

void CHostTasks::SendDue(CHostTask& task) {
    // CheckSendOrder leaves the sending state on every call; the bound only
    // keeps a task that would not from holding the host for ever.
    for (int nRound = 0; task.m_pTask && (task.m_pTask->GetState() & TASK_SENDING) && nRound < 16; ++nRound) {
        Enter(task);
        int nDate = 0, nTime = 0;
        ClockDateAndTime(nDate, nTime);
        int nSent = 0, nFlag2 = 0;
        task.m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
        // The order panel is the host's one panel: what came in during this
        // call is this task's.
        const std::vector<SimOrderBatch>& arrBatches = m_host.m_panel.Batches();
        for (; m_nBatchesSeen < arrBatches.size(); ++m_nBatchesSeen)
            for (const SimSubmittedOrder& order : arrBatches[m_nBatchesSeen])
                m_events.OrderSent(task, order, task.m_monitor.OrderSent(order.m_nQty, Text(order.m_strTriggerID)));
    }
}

void CHostTasks::Stop(size_t nIndex) {
    if (nIndex >= m_arrTasks.size() || !m_arrTasks[nIndex]->m_pTask) return;
    Enter(*m_arrTasks[nIndex]);
    m_arrTasks[nIndex]->m_pTask->SetStatusStartStop(0);
}

void CHostTasks::Start(size_t nIndex) {
    if (nIndex < m_arrTasks.size()) StartTask(*m_arrTasks[nIndex]);
}

bool CHostTasks::Restart(size_t nIndex) {
    if (!m_pRule || nIndex >= m_arrTasks.size() || !m_arrTasks[nIndex]->m_pTask) return false;
    CHostTask& task = *m_arrTasks[nIndex];
    Enter(task);
    TaskRow row{};
    if (!task.m_pTask->GetTaskRow(&row)) return false;
    CString strStatusParam = row.m_strStatusParam;
    task.m_pTask->Release();
    task.m_pTask = nullptr;

    ITradeTask* pTask = nullptr;
    int nSending = 0;
    if (!m_pRule->MakeTaskFromParam(strStatusParam, &task.m_request, &pTask, &nSending) || !pTask) {
        m_arrTasks.erase(m_arrTasks.begin() + static_cast<std::ptrdiff_t>(nIndex));
        return false;
    }
    task.m_pTask = pTask;
    // The rebuilt task goes on in the state its progress gives it (watching,
    // sending its pending orders, or completed); a start would set a
    // completed task watching again.
    SendDue(task);
    return true;
}

void CHostTasks::Remove(size_t nIndex) {
    if (nIndex >= m_arrTasks.size()) return;
    if (m_arrTasks[nIndex]->m_pTask) {
        Enter(*m_arrTasks[nIndex]);
        m_arrTasks[nIndex]->m_pTask->Release();
    }
    m_arrTasks.erase(m_arrTasks.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

void CHostTasks::ReleaseAll() {
    while (!m_arrTasks.empty()) Remove(m_arrTasks.size() - 1);
}

bool CHostTasks::RowOf(const CHostTask& task, HostTaskRow& out) {
    if (!task.m_pTask) return false;
    Enter(task);
    TaskRow row{};
    if (!task.m_pTask->GetTaskRow(&row)) return false;
    out.m_nState = row.m_nState;
    out.m_strState = Text(row.m_strStateText);
    out.m_strCondition = OneLine(Text(row.m_strCondText));
    out.m_strOrder = OneLine(Text(row.m_strOrderText));
    out.m_strSendMode = Text(row.m_strSendMode);
    out.m_strStatusParam = Text(row.m_strStatusParam);
    out.m_nSentQty = row.m_nSentQty;
    PendingInProgress(out.m_strStatusParam, out.m_nPendingOrders, out.m_nPendingLots);
    return true;
}
