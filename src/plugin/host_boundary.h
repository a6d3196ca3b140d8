// The boundary of every call into the plug-in: the two exports, and each
// operation of the tables the host (and, for a task's first table, the rule)
// calls by place. Each one runs its body through RunHostCall, which
//   - switches to this library's module state where the table below says so,
//     so that strings, window classes and window objects are looked up in this
//     library and not in the caller's, and switches back on return;
//   - lets no exception out: the caller is not C++ of ours and cannot take
//     one, so anything thrown becomes the operation's refusal value.
//
// Where the switch is needed is decided here once, by the host's rule: an
// exported function, and an operation that loads strings of the table, shows
// a message box or looks up, changes or destroys windows, runs in the
// library's own state. The rest run in the caller's.
#pragma once

#include <utility>

#include "platform/afx.h"

// What an operation does that decides its module state.
enum HostCallTouches : unsigned {
    HOST_TOUCHES_NOTHING = 0,
    HOST_EXPORT = 1,         // an exported function
    HOST_LOADS_STRINGS = 2,  // texts of the string table
    HOST_SHOWS_BOX = 4,      // a message box
    HOST_HANDLES_WINDOWS = 8,
    // Loads nothing, but the host's contract for the call has it switch
    // first: the services it calls back see the library's state.
    HOST_CONTRACT = 16,
};

// Every host-called operation, by table and slot.
enum class HostCall {
    // The exports.
    GetTradeRule,
    ReceiveMsg,
    // IduVovidOvirDlg.
    DlgGetVersion,
    DlgGetCapabilities,
    DlgAttach,
    DlgGetParam,
    DlgSetParam,
    DlgCreateControls,
    DlgLayoutControls,
    DlgDestroyControls,
    DlgApplyFont,
    // ITradeRule.
    RuleGetRuleId,
    RuleGetPanelHandle,
    RuleGetPanelWindow,
    RuleMakeTask,
    RuleMakeTaskFromParam,
    RuleApplyParam,
    RuleStripTaskStatus,
    RuleRelease,
    RuleGetRuleName,
    RuleReservedOp9,
    RuleReservedOp10,
    RuleSetDpi,
    // The panel's keyboard filter: the window system offers it the messages
    // that reach ReceiveMsg.
    PanelPreTranslateMessage,
    // IduVovidOvirCheckPrice, the rule's view of a task.
    TaskSetTradeService,
    TaskSetOrderPanel,
    TaskSetSymbolHandle,
    TaskSubscribeSymbol,
    TaskReleaseSymbols,
    TaskSetTaskIds,
    TaskSetTaskData,
    TaskLoadParam,
    TaskCopySettingData,
    TaskGetSymbolName,
    TaskGetOrderText,
    TaskClearOrders,
    TaskFillOrder,
    TaskGetOrderPrice,
    TaskTradeVolDivide,
    TaskRestoreOrders,
    TaskDeletingDestructor,
    // ITradeTask, the host's view of a task.
    TaskGetState,
    TaskCheckTask,
    TaskSetStatusStartStop,
    TaskGetTaskRow,
    TaskRelease,
    TaskGetTaskId,
    TaskCheckSendOrder,
    TaskGetTaskStatus,
    TaskCancelOrder,
    TaskReleaseOrders,
    Count
};

struct HostCallRule {
    HostCall eCall;
    const char* pszName;
    unsigned nTouches;  // HostCallTouches
};

// The table: what each operation does, and so where it runs.
inline constexpr HostCallRule kHostCallRules[] = {
    {HostCall::GetTradeRule, "GetTradeRule", HOST_EXPORT | HOST_LOADS_STRINGS | HOST_HANDLES_WINDOWS},
    {HostCall::ReceiveMsg, "ReceiveMsg", HOST_EXPORT | HOST_HANDLES_WINDOWS},

    {HostCall::DlgGetVersion, "IduVovidOvirDlg::GetVersion", HOST_TOUCHES_NOTHING},
    {HostCall::DlgGetCapabilities, "IduVovidOvirDlg::GetCapabilities", HOST_TOUCHES_NOTHING},
    {HostCall::DlgAttach, "IduVovidOvirDlg::Attach", HOST_TOUCHES_NOTHING},
    {HostCall::DlgGetParam, "IduVovidOvirDlg::GetParam", HOST_LOADS_STRINGS | HOST_SHOWS_BOX | HOST_HANDLES_WINDOWS},
    {HostCall::DlgSetParam, "IduVovidOvirDlg::SetParam", HOST_HANDLES_WINDOWS},
    {HostCall::DlgCreateControls, "IduVovidOvirDlg::CreateControls", HOST_LOADS_STRINGS | HOST_HANDLES_WINDOWS},
    {HostCall::DlgLayoutControls, "IduVovidOvirDlg::LayoutControls", HOST_HANDLES_WINDOWS},
    {HostCall::DlgDestroyControls, "IduVovidOvirDlg::DestroyControls", HOST_HANDLES_WINDOWS},
    {HostCall::DlgApplyFont, "IduVovidOvirDlg::ApplyFont", HOST_HANDLES_WINDOWS},

    {HostCall::RuleGetRuleId, "ITradeRule::GetRuleId", HOST_TOUCHES_NOTHING},
    // The panel's handle and object are the rule's own members: no look-up.
    {HostCall::RuleGetPanelHandle, "ITradeRule::GetPanelHandle", HOST_TOUCHES_NOTHING},
    {HostCall::RuleGetPanelWindow, "ITradeRule::GetPanelWindow", HOST_TOUCHES_NOTHING},
    // From the panel: its boxes are read and checked, a refusal shows a box.
    {HostCall::RuleMakeTask, "ITradeRule::MakeTask", HOST_LOADS_STRINGS | HOST_SHOWS_BOX | HOST_HANDLES_WINDOWS},
    // From a stored string: the panel is not read, a refusal shows a box.
    {HostCall::RuleMakeTaskFromParam, "ITradeRule::MakeTaskFromParam", HOST_LOADS_STRINGS | HOST_SHOWS_BOX},
    {HostCall::RuleApplyParam, "ITradeRule::ApplyParam", HOST_HANDLES_WINDOWS},
    {HostCall::RuleStripTaskStatus, "ITradeRule::StripTaskStatus", HOST_TOUCHES_NOTHING},
    {HostCall::RuleRelease, "ITradeRule::Release", HOST_HANDLES_WINDOWS},
    {HostCall::RuleGetRuleName, "ITradeRule::GetRuleName", HOST_LOADS_STRINGS},
    {HostCall::RuleReservedOp9, "ITradeRule::ReservedOp9", HOST_TOUCHES_NOTHING},
    {HostCall::RuleReservedOp10, "ITradeRule::ReservedOp10", HOST_TOUCHES_NOTHING},
    {HostCall::RuleSetDpi, "ITradeRule::SetDpi", HOST_HANDLES_WINDOWS},
    {HostCall::PanelPreTranslateMessage, "CduVovidOvir_Pelk_POV::PreTranslateMessage", HOST_HANDLES_WINDOWS},

    {HostCall::TaskSetTradeService, "IduVovidOvirCheckPrice::SetTradeService", HOST_TOUCHES_NOTHING},
    {HostCall::TaskSetOrderPanel, "IduVovidOvirCheckPrice::SetOrderPanel", HOST_TOUCHES_NOTHING},
    {HostCall::TaskSetSymbolHandle, "IduVovidOvirCheckPrice::SetSymbolHandle", HOST_TOUCHES_NOTHING},
    {HostCall::TaskSubscribeSymbol, "IduVovidOvirCheckPrice::SubscribeSymbol", HOST_TOUCHES_NOTHING},
    {HostCall::TaskReleaseSymbols, "IduVovidOvirCheckPrice::ReleaseSymbols", HOST_TOUCHES_NOTHING},
    {HostCall::TaskSetTaskIds, "IduVovidOvirCheckPrice::SetTaskIds", HOST_TOUCHES_NOTHING},
    {HostCall::TaskSetTaskData, "IduVovidOvirCheckPrice::SetTaskData", HOST_TOUCHES_NOTHING},
    {HostCall::TaskLoadParam, "IduVovidOvirCheckPrice::LoadParam", HOST_TOUCHES_NOTHING},
    {HostCall::TaskCopySettingData, "IduVovidOvirCheckPrice::CopySettingData", HOST_TOUCHES_NOTHING},
    // The name comes from the stock-key library, not from the string table.
    {HostCall::TaskGetSymbolName, "IduVovidOvirCheckPrice::GetSymbolName", HOST_TOUCHES_NOTHING},
    {HostCall::TaskGetOrderText, "IduVovidOvirCheckPrice::GetOrderText", HOST_LOADS_STRINGS},
    {HostCall::TaskClearOrders, "IduVovidOvirCheckPrice::ClearOrders", HOST_TOUCHES_NOTHING},
    {HostCall::TaskFillOrder, "IduVovidOvirCheckPrice::FillOrder", HOST_TOUCHES_NOTHING},
    {HostCall::TaskGetOrderPrice, "IduVovidOvirCheckPrice::GetOrderPrice", HOST_TOUCHES_NOTHING},
    {HostCall::TaskTradeVolDivide, "IduVovidOvirCheckPrice::TradeVolDivide", HOST_TOUCHES_NOTHING},
    {HostCall::TaskRestoreOrders, "IduVovidOvirCheckPrice::RestoreOrders", HOST_TOUCHES_NOTHING},
    {HostCall::TaskDeletingDestructor, "IduVovidOvirCheckPrice::DeletingDestructor", HOST_TOUCHES_NOTHING},

    {HostCall::TaskGetState, "ITradeTask::GetState", HOST_TOUCHES_NOTHING},
    {HostCall::TaskCheckTask, "ITradeTask::CheckTask", HOST_CONTRACT},
    {HostCall::TaskSetStatusStartStop, "ITradeTask::SetStatusStartStop", HOST_TOUCHES_NOTHING},
    {HostCall::TaskGetTaskRow, "ITradeTask::GetTaskRow", HOST_LOADS_STRINGS},
    {HostCall::TaskRelease, "ITradeTask::Release", HOST_TOUCHES_NOTHING},
    {HostCall::TaskGetTaskId, "ITradeTask::GetTaskId", HOST_TOUCHES_NOTHING},
    {HostCall::TaskCheckSendOrder, "ITradeTask::CheckSendOrder", HOST_TOUCHES_NOTHING},
    {HostCall::TaskGetTaskStatus, "ITradeTask::GetTaskStatus", HOST_TOUCHES_NOTHING},
    {HostCall::TaskCancelOrder, "ITradeTask::CancelOrder", HOST_TOUCHES_NOTHING},
    {HostCall::TaskReleaseOrders, "ITradeTask::ReleaseOrders", HOST_TOUCHES_NOTHING},
};

constexpr bool HostCallRowsInOrder() {
    for (int i = 0; i < static_cast<int>(HostCall::Count); ++i)
        if (static_cast<int>(kHostCallRules[i].eCall) != i) return false;
    return true;
}
static_assert(sizeof(kHostCallRules) / sizeof(kHostCallRules[0]) == static_cast<size_t>(HostCall::Count),
              "one row for each host-called operation");
static_assert(HostCallRowsInOrder(), "the rows in the order of HostCall");

// The rule: anything an operation touches puts it in the library's state.
constexpr bool RunsInOwnModuleState(HostCall eCall) {
    return kHostCallRules[static_cast<int>(eCall)].nTouches != HOST_TOUCHES_NOTHING;
}

namespace host_boundary {

// The module state for the call's duration: the library's own, or untouched.
template <bool bOwn>
struct CCallState {};
template <>
struct CCallState<true> {
    CCallState() noexcept : m_state(AfxGetStaticModuleState()) {}
    AFX_MAINTAIN_STATE2 m_state;
};

}  // namespace host_boundary

// The operation's body, in its module state; fallback when anything is thrown.
template <HostCall eCall, class R, class Body>
R RunHostCall(R fallback, Body&& body) noexcept {
    [[maybe_unused]] const host_boundary::CCallState<RunsInOwnModuleState(eCall)> state;
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <HostCall eCall, class Body>
void RunHostCall(Body&& body) noexcept {
    [[maybe_unused]] const host_boundary::CCallState<RunsInOwnModuleState(eCall)> state;
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}
