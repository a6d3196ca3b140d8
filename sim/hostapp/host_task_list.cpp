// pov-host's task list: a row per armed order with the plug-in's own texts
// and what a trader watches of it; Stop, Start, Restart and Remove on the
// selected row; and the prompt of a task in confirmation mode.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "execution_summary.h"
#include "replay_output.h"
#include "sim/hostapp/host_app.h"
#include "sim/hostapp/host_layout.h"

namespace {

// The task list's columns, in order.
enum ETaskColumn {
    // The values are column indexes: they must follow the order of the columns in CreateTaskList,
    // or texts and the progress bar land under the wrong heading.
    TASK_COL_NUMBER,
    TASK_COL_PRODUCT,
    TASK_COL_STATE,
    TASK_COL_PROGRESS,
    TASK_COL_LEFT,
    TASK_COL_PARTICIPATION,
    TASK_COL_PRICES,
    TASK_COL_ELAPSED,
    TASK_COL_FINISH,
    TASK_COL_TRIGGER,
    TASK_COL_CONDITION,
    TASK_COL_ORDER,
    TASK_COL_MODE,
    TASK_COL_SENT,
    TASK_COL_PENDING,
};

// Room beside a cell's text, at 96 DPI: the list's own margins.
constexpr int kCellMargin = 14;

const COLORREF kBarColour = RGB(150, 200, 150);
const COLORREF kBarBackColour = RGB(255, 255, 255);

}  // namespace

bool CHostApp::CreateTaskList() {
    return m_taskList.Create(m_hWnd, IDC_TASKS,
                             {{"Task", 36, true},
                              {"Product", 96, false},
                              {"State", 150, false},
                              {"Progress", 90, false},
                              {"Left", 56, true},
                              {"Participation", 110, false},
                              {"Prices", 170, false},
                              {"Elapsed", 86, false},
                              {"Finish", 96, false},
                              {"Trigger", 110, false},
                              {"Condition", 284, false},
                              {"Order", 300, false},
                              {"Mode", 56, false},
                              {"Sent", 56, true},
                              {"Pending", 58, true}},
                             m_nDpi);
}

// Rows are matched to tasks by count and rewritten in place. With tasks 1, 2 and 3, removing task
// 2 deletes the last row and writes task 3 into the second, so a row's index is its task's index,
// which OnTaskButton relies on.
void CHostApp::RefreshTasks() {
    // The list holds one row per task, in the tasks' order.
    while (m_taskList.Rows() > static_cast<int>(m_tasks.Count())) m_taskList.DeleteRow(m_taskList.Rows() - 1);
    while (m_taskList.Rows() < static_cast<int>(m_tasks.Count())) m_taskList.AddRow();
    // One entry per row, 0 until the task's texts are read; DrawTaskCell takes the bar's length
    // from here.
    m_arrProgress.assign(m_tasks.Count(), 0.0);
    for (size_t i = 0; i < m_tasks.Count(); ++i) {
        const CHostTask& task = m_tasks.At(i);
        HostTaskRow row;
        const int nRow = static_cast<int>(i);
        m_taskList.SetCell(nRow, TASK_COL_NUMBER, std::to_string(task.m_nNumber));
        m_taskList.SetCell(nRow, TASK_COL_PRODUCT, task.m_strProduct + " " + task.m_request.m_strProdName.GetString());
        // A task that gives no row gets just its number and product written, and its progress
        // stays 0.
        if (!m_tasks.Row(i, row)) continue;
        const char* pszGloss = replay::StateGloss(row.m_nState);
        m_taskList.SetCell(nRow, TASK_COL_STATE,
                           row.m_strState + (*pszGloss ? std::string(" (") + pszGloss + ")" : ""));
        // These texts come from the host's own monitor, which CHostTasks feeds with records,
        // triggers and orders; the state, condition, order, mode and lots come from the plug-in's
        // row.
        const TaskMonitorTexts monitor = task.m_monitor.Texts();
        m_arrProgress[i] = monitor.m_fProgress;
        m_taskList.SetCell(nRow, TASK_COL_PROGRESS, monitor.m_strProgress);
        m_taskList.SetCell(nRow, TASK_COL_LEFT, monitor.m_strLeft);
        m_taskList.SetCell(nRow, TASK_COL_PARTICIPATION, monitor.m_strParticipation);
        m_taskList.SetCell(nRow, TASK_COL_PRICES, monitor.m_strPrices);
        m_taskList.SetCell(nRow, TASK_COL_ELAPSED, monitor.m_strElapsed);
        m_taskList.SetCell(nRow, TASK_COL_FINISH, monitor.m_strFinish);
        m_taskList.SetCell(nRow, TASK_COL_TRIGGER, monitor.m_strLastTrigger);
        m_taskList.SetCell(nRow, TASK_COL_CONDITION, row.m_strCondition);
        m_taskList.SetCell(nRow, TASK_COL_ORDER, row.m_strOrder);
        m_taskList.SetCell(nRow, TASK_COL_MODE, row.m_strSendMode);
        m_taskList.SetCell(nRow, TASK_COL_SENT, replay::GroupedNumber(row.m_nSentQty));
        // The pending lots are not a field of the plug-in's row: PendingInProgress adds them up
        // from its status string.
        m_taskList.SetCell(nRow, TASK_COL_PENDING, replay::GroupedNumber(row.m_nPendingLots));
    }
    // A column grows to the widest of its texts: the order text ends with
    // the size, which a cut would hide.
    m_taskList.FitColumns(MulDiv(kCellMargin, m_nDpi, 96));
}

// Answers the list's custom draw notifications: it asks to be called for each cell, draws the
// progress cell itself and leaves the other cells to the control.
LRESULT CHostApp::DrawTaskCell(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
        case CDDS_ITEMPREPAINT:
            // The rows, and then each row's cells, come back to be drawn
            // (the two answers are the same flag).
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            break;
        default:
            return CDRF_DODEFAULT;
    }
    const size_t nRow = static_cast<size_t>(draw.nmcd.dwItemSpec);
    // The list can ask for a row that m_arrProgress does not cover yet, for instance while
    // RefreshTasks is adding rows.
    if (draw.iSubItem != TASK_COL_PROGRESS || nRow >= m_arrProgress.size()) return CDRF_DODEFAULT;
    // The lots sent of the total as a bar behind the figures.
    RECT rc = {};
    // The message reads its input from the rectangle it fills: top holds the column and left the
    // part wanted, so both are set before the call.
    rc.top = TASK_COL_PROGRESS;
    rc.left = LVIR_BOUNDS;
    if (!SendMessageA(m_taskList.Handle(), LVM_GETSUBITEMRECT, nRow, reinterpret_cast<LPARAM>(&rc)))
        return CDRF_DODEFAULT;
    HDC hDC = draw.nmcd.hdc;
    RECT rcInside = {rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
    // The whole cell is filled first, since CDRF_SKIPDEFAULT below leaves the control to paint
    // nothing here, its selection colour included.
    HBRUSH hBack = CreateSolidBrush(kBarBackColour);
    FillRect(hDC, &rc, hBack);
    DeleteObject(hBack);
    RECT rcBar = rcInside;
    // A cell 90 wide has 86 inside; a progress of 0.25 gives 21.5, rounded to a bar of 22.
    rcBar.right =
        rcInside.left + static_cast<LONG>(std::lround((rcInside.right - rcInside.left) * m_arrProgress[nRow]));
    HBRUSH hBar = CreateSolidBrush(kBarColour);
    if (rcBar.right > rcBar.left) FillRect(hDC, &rcBar, hBar);
    DeleteObject(hBar);
    // Read back from the list, so the figures are those RefreshTasks last stored.
    const std::string strText = CListView::CellOf(m_taskList.Handle(), static_cast<int>(nRow), TASK_COL_PROGRESS);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(hDC, strText.c_str(), static_cast<int>(strText.size()), &rcInside,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return CDRF_SKIPDEFAULT;
}

// Acts on the task of the selected row; without a selection nothing happens.
void CHostApp::OnTaskButton(int nId) {
    int nRow = m_taskList.Selected();
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_tasks.Count()) return;
    const size_t nIndex = static_cast<size_t>(nRow);
    // Taken before the switch, because Remove and a failed Restart destroy the task.
    const std::string strTask = "Task " + std::to_string(m_tasks.At(nIndex).m_nNumber);
    // While this is above 0 OnPlayerTimer feeds no records, so the tasks are not fed in the middle
    // of the action.
    ++m_nBusy;
    switch (nId) {
        case IDC_STOP:
            m_tasks.Stop(nIndex);
            SetStatus(strTask + " stopped.");
            break;
        case IDC_START:
            m_tasks.Start(nIndex);
            SetStatus(strTask + " started.");
            break;
        case IDC_RESTART:
            SetStatus(m_tasks.Restart(nIndex) ? strTask + " rebuilt from its status string."
                                              : strTask + " could not be rebuilt and is gone.");
            break;
        // Every id but the three above removes the task, so only the four task buttons may be
        // routed here.
        default:
            m_tasks.Remove(nIndex);
            SetStatus(strTask + " released and removed.");
            break;
    }
    --m_nBusy;
    RefreshTasks();
    // The selection is lost when the selected last row goes: removing row 2 of rows 0 to 2 selects
    // row 1, so the buttons keep a task to act on.
    if (m_taskList.Rows() > 0 && m_taskList.Selected() < 0)
        m_taskList.Select(nRow < m_taskList.Rows() ? nRow : m_taskList.Rows() - 1);
    UpdateButtons();
}

// Asks whether a triggered task's pending lots may go. CHostTasks::Feed waits for the answer in
// the middle of a record: true releases the trigger's orders, false cancels them.
bool CHostApp::ConfirmOrders(const CHostTask& task, const HostTaskRow& row) {
    ShowPlayerValues();
    RefreshTasks();
    const TickValues* pTick = m_player.Current();
    std::string strText = "Task " + std::to_string(task.m_nNumber) + " (" + task.m_strProduct + " " +
                          task.m_request.m_strProdName.GetString() + ") has triggered";
    if (pTick)
        strText +=
            " at " + replay::ClockText(pTick->m_nTime) + ", market volume " + replay::GroupedNumber(pTick->m_nVolume);
    // The slice against the whole order, which the order text beside it shows.
    const long long nTotal = task.m_nLotUnit > 0 ? task.m_request.m_nVol / task.m_nLotUnit : 0;
    // In lots: a volume of 500000 with a lot unit of 1000 is 500; with 120 sent and 30 pending,
    // 350 are left and the share is 6.0 %. The floor of 0 keeps a negative count out of the text.
    const long long nLeft = std::max(0LL, nTotal - row.m_nSentQty - row.m_nPendingLots);
    // Stays "--" when the total is 0, as with a lot unit of 0, which also avoids the division by
    // zero.
    char szShare[32] = "--";
    if (nTotal > 0)
        std::snprintf(szShare, sizeof(szShare), "%.1f", 100.0 * row.m_nPendingLots / static_cast<double>(nTotal));
    strText += ".\r\n\r\n" + row.m_strOrder + "\r\n\r\nSend " + replay::Counted(row.m_nPendingLots, "lot", "lots") +
               " now? That is " + szShare + " % of the order of " + replay::Counted(nTotal, "lot", "lots") + "; " +
               replay::Counted(nLeft, "lot is", "lots are") + " left after it.";
    // One child order a step: more than a few from one record is a burst.
    if (row.m_nPendingOrders > replay::kBurstSteps)
        strText += "\r\n\r\nA burst: this one record made " + std::to_string(row.m_nPendingOrders) +
                   " steps of the market, so " + std::to_string(row.m_nPendingOrders) + " child orders at once.";
    // Anything but Yes counts as a refusal.
    const bool bYes = ShowBox(strText, MB_YESNO | MB_ICONQUESTION) == IDYES;
    SetStatus("Task " + std::to_string(task.m_nNumber) + ": " + (bYes ? "sent on confirmation." : "refused."));
    return bYes;
}
