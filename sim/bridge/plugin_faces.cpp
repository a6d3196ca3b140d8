/*
 * Builds by hand objects that g++ code can call: structs whose first field points to an array of
 * __thiscall functions. NewRuleFace puts the faces of a rule and its panel in one block, and the
 * two functions that make tasks wrap each task they give back. The functions forward to pReal by
 * ordinary virtual calls, and those with a text result build it in room the caller provides.
 * Releasing a rule's or a task's face releases the object behind it and then frees the face.
 */
#include "sim/bridge/plugin_faces.h"

#include <new>

#include "rule/pov_rule.h"
#include "sim/bridge/host_faces.h"

namespace pov_bridge {
namespace {

// A face as g++ sees an object: its table first.
template <typename TReal>
struct CFaceOf {
    // Must stay the first field: a virtual call takes the table's address from the first bytes of
    // the object.
    const void* const* pTable;
    TReal* pReal;
};

using CTaskFace = CFaceOf<ITradeTask>;
using CDlgFace = CFaceOf<IduVovidOvirDlg>;
// The panel's face is held by value, so its address is good for as long as the rule's face and it
// needs no release of its own.
struct CRuleFace {
    const void* const* pTable;
    ITradeRule* pReal;
    CDlgFace dlg;
};

// ------------------------------------------------------------------ tasks

extern const void* const g_arrTaskTable[];

// A task's face, or null (the task released) when no memory is left.
ITradeTask* NewTaskFace(ITradeTask* pTask) {
    if (pTask == nullptr) return nullptr;
    CTaskFace* pFace = new (std::nothrow) CTaskFace{g_arrTaskTable, pTask};
    if (pFace == nullptr) {
        // The caller will see only null and could not release the task itself.
        pTask->Release();
        return nullptr;
    }
    // The pointer is an ITradeTask only for g++ callers. Code built for Microsoft's rules must not
    // call a text operation through it, since the slot behind it expects g++'s order of arguments.
    return reinterpret_cast<ITradeTask*>(pFace);
}

// With __thiscall the first parameter arrives in ECX, where a g++ caller puts the object, so a
// plain function can stand in for a method.
int __thiscall TaskGetState(CTaskFace* p) { return p->pReal->GetState(); }
BOOL __thiscall TaskCheckTask(CTaskFace* p, const QuoteRecord* pRecord, int* pTriggered, int* pMode, CString* pID) {
    return p->pReal->CheckTask(pRecord, pTriggered, pMode, pID);
}
void __thiscall TaskSetStatusStartStop(CTaskFace* p, int nStart) { p->pReal->SetStatusStartStop(nStart); }
int __thiscall TaskGetTaskRow(CTaskFace* p, TaskRow* pRow) { return p->pReal->GetTaskRow(pRow); }
void __thiscall TaskRelease(CTaskFace* p) {
    // The real task goes first because pReal is read from the face. After the delete the caller's
    // pointer is dead.
    p->pReal->Release();
    delete p;
}
// For a text result g++ puts the result's address in ECX and the object on the stack, hence
// pResult before p. The room is raw memory, so the text is built with placement new; an assignment
// would first treat stray bytes as a living CString. The caller destroys the text.
CString* __thiscall TaskGetTaskId(CString* pResult, CTaskFace* p) {
    return new (pResult) CString(p->pReal->GetTaskId());
}
int __thiscall TaskCheckSendOrder(CTaskFace* p, int nDate, int nTime, int* pSent, int* pFlag2) {
    return p->pReal->CheckSendOrder(nDate, nTime, pSent, pFlag2);
}
void __thiscall TaskGetTaskStatus(CTaskFace* p, TaskStatus* pStatus) { p->pReal->GetTaskStatus(pStatus); }
int __thiscall TaskCancelOrder(CTaskFace* p, CString& strID) { return p->pReal->CancelOrder(strID); }
int __thiscall TaskReleaseOrders(CTaskFace* p, CString& strID) { return p->pReal->ReleaseOrders(strID); }

// Callers pick a function by its index alone, counted from 0: GetTaskId is slot 5 and
// ReleaseOrders slot 9. An entry out of place would run another function with the wrong arguments.
const void* const g_arrTaskTable[] = {
    reinterpret_cast<const void*>(&TaskGetState),
    reinterpret_cast<const void*>(&TaskCheckTask),
    reinterpret_cast<const void*>(&TaskSetStatusStartStop),
    reinterpret_cast<const void*>(&TaskGetTaskRow),
    reinterpret_cast<const void*>(&TaskRelease),
    reinterpret_cast<const void*>(&TaskGetTaskId),
    reinterpret_cast<const void*>(&TaskCheckSendOrder),
    reinterpret_cast<const void*>(&TaskGetTaskStatus),
    reinterpret_cast<const void*>(&TaskCancelOrder),
    reinterpret_cast<const void*>(&TaskReleaseOrders),
};

// ------------------------------------------------------------------ panel

CString* __thiscall DlgGetVersion(CString* pResult, CDlgFace* p) {
    return new (pResult) CString(p->pReal->GetVersion());
}
int __thiscall DlgGetCapabilities(CDlgFace* p) { return p->pReal->GetCapabilities(); }
// The host comes from the g++ side and needs a face before the plug-in sees it. HostFace returns
// the one already made if this is the host that GetTradeRule was given.
void __thiscall DlgAttach(CDlgFace* p, HWND hOwner, IdaTradeHost* pHost) { p->pReal->Attach(hOwner, HostFace(pHost)); }
// Both differences meet here: the result's address comes first, and pTaskID points to a text that
// the caller keeps and destroys. Dereferencing it leaves the compiler to pass the text on by
// Microsoft's rules.
CString* __thiscall DlgGetParam(CString* pResult, CDlgFace* p, INT64 tNow, const CString* pTaskID) {
    return new (pResult) CString(p->pReal->GetParam(tNow, *pTaskID));
}
int __thiscall DlgSetParam(CDlgFace* p, const CString* pParam) { return p->pReal->SetParam(*pParam); }
int __thiscall DlgCreateControls(CDlgFace* p) { return p->pReal->CreateControls(); }
int __thiscall DlgLayoutControls(CDlgFace* p) { return p->pReal->LayoutControls(); }
int __thiscall DlgDestroyControls(CDlgFace* p) { return p->pReal->DestroyControls(); }
int __thiscall DlgApplyFont(CDlgFace* p) { return p->pReal->ApplyFont(); }

const void* const g_arrDlgTable[] = {
    reinterpret_cast<const void*>(&DlgGetVersion),     reinterpret_cast<const void*>(&DlgGetCapabilities),
    reinterpret_cast<const void*>(&DlgAttach),         reinterpret_cast<const void*>(&DlgGetParam),
    reinterpret_cast<const void*>(&DlgSetParam),       reinterpret_cast<const void*>(&DlgCreateControls),
    reinterpret_cast<const void*>(&DlgLayoutControls), reinterpret_cast<const void*>(&DlgDestroyControls),
    reinterpret_cast<const void*>(&DlgApplyFont),
};

// ------------------------------------------------------------------- rule

CString* __thiscall RuleGetRuleId(CString* pResult, CRuleFace* p) {
    return new (pResult) CString(p->pReal->GetRuleId());
}
HWND __thiscall RuleGetPanelHandle(CRuleFace* p) { return p->pReal->GetPanelHandle(); }
CWnd* __thiscall RuleGetPanelWindow(CRuleFace* p) { return p->pReal->GetPanelWindow(); }
int __thiscall RuleMakeTask(CRuleFace* p, CHostTradeData* pRequest, ITradeTask** ppTask) {
    ITradeTask* pTask = nullptr;
    // The plug-in writes to a local, so its bare task never reaches the caller. A null ppTask is
    // passed on as null, so the plug-in sees the same request.
    const int nResult = p->pReal->MakeTask(pRequest, ppTask != nullptr ? &pTask : nullptr);
    // Written whatever nResult says. When no memory is left for the face, a result that reports
    // success can come with a null task, so callers must check both.
    if (ppTask != nullptr) *ppTask = NewTaskFace(pTask);
    return nResult;
}
int __thiscall RuleMakeTaskFromParam(CRuleFace* p, const CString& strParam, CHostTradeData* pRequest,
                                     ITradeTask** ppTask, int* pSending) {
    ITradeTask* pTask = nullptr;
    const int nResult = p->pReal->MakeTaskFromParam(strParam, pRequest, ppTask != nullptr ? &pTask : nullptr, pSending);
    if (ppTask != nullptr) *ppTask = NewTaskFace(pTask);
    return nResult;
}
int __thiscall RuleApplyParam(CRuleFace* p, const CString& strParam) { return p->pReal->ApplyParam(strParam); }
int __thiscall RuleStripTaskStatus(CRuleFace* p, const CString& strParam, CString* pOut) {
    return p->pReal->StripTaskStatus(strParam, pOut);
}
void __thiscall RuleRelease(CRuleFace* p) {
    // The real rule is released while the face still holds its pointer. The delete also ends the
    // panel's face inside it.
    p->pReal->Release();
    delete p;
}
CString* __thiscall RuleGetRuleName(CString* pResult, CRuleFace* p) {
    return new (pResult) CString(p->pReal->GetRuleName());
}
void __thiscall RuleReservedOp9(CRuleFace* p, int a, int b, int c) { p->pReal->ReservedOp9(a, b, c); }
void __thiscall RuleReservedOp10(CRuleFace* p, int a) { p->pReal->ReservedOp10(a); }
int __thiscall RuleSetDpi(CRuleFace* p, int nDpi) { return p->pReal->SetDpi(nDpi); }

// Besides giving the slot order, the address of this table is the mark by which DlgFaceOf knows a
// rule's face.
const void* const g_arrRuleTable[] = {
    reinterpret_cast<const void*>(&RuleGetRuleId),         reinterpret_cast<const void*>(&RuleGetPanelHandle),
    reinterpret_cast<const void*>(&RuleGetPanelWindow),    reinterpret_cast<const void*>(&RuleMakeTask),
    reinterpret_cast<const void*>(&RuleMakeTaskFromParam), reinterpret_cast<const void*>(&RuleApplyParam),
    reinterpret_cast<const void*>(&RuleStripTaskStatus),   reinterpret_cast<const void*>(&RuleRelease),
    reinterpret_cast<const void*>(&RuleGetRuleName),       reinterpret_cast<const void*>(&RuleReservedOp9),
    reinterpret_cast<const void*>(&RuleReservedOp10),      reinterpret_cast<const void*>(&RuleSetDpi),
};

}  // namespace

// The downcast below is not checked at run time: pRule must really be a CduVovidOvir_Pelk_POV laid
// out as this build sees it. The casts then move the pointer to the panel's part of that object.
ITradeRule* NewRuleFace(ITradeRule* pRule) {
    if (pRule == nullptr) return nullptr;
    // The panel is the rule's other face: the module object's, by Microsoft's layout.
    IduVovidOvirDlg* pDlg = static_cast<IduVovidOvirDlg*>(static_cast<CduVovidOvir_Pelk_POV*>(pRule));
    CRuleFace* pFace = new (std::nothrow) CRuleFace{g_arrRuleTable, pRule, {g_arrDlgTable, pDlg}};
    if (pFace == nullptr) {
        pRule->Release();
        return nullptr;
    }
    return reinterpret_cast<ITradeRule*>(pFace);
}

IduVovidOvirDlg* DlgFaceOf(ITradeRule* pRuleFace) {
    CRuleFace* pFace = reinterpret_cast<CRuleFace*>(pRuleFace);
    // Comparing tables tells a rule's face from other objects, such as a task's face. The first
    // field is read to do so, so a pointer that is not null must point to readable memory.
    if (pFace == nullptr || pFace->pTable != g_arrRuleTable) return nullptr;
    return reinterpret_cast<IduVovidOvirDlg*>(&pFace->dlg);
}

}  // namespace pov_bridge
