// Each case names what it holds the plug-in to. The rules of the framework's
// texts and arrays, and the case that fails when the plug-in breaks one:
// - the header {manager, length, room, count} before the characters: every
//   text that comes back is checked where it arrives (CheckTextHeader); a
//   header laid out otherwise fails from "the plug-in's text manager" on;
// - copies share the block and count holders: "copies share and count";
// - a locked block is copied on copy, never shared: "a task rebuilt from its
//   status" lends a locked status string (and "the example" a locked
//   product);
// - the shared empty text is never freed: the host's manager fails on a free
//   of its empty text, first met in "texts lent to the plug-in";
// - every release through the block's own manager: the host's manager fails
//   on a free it did not make, a second free or a free of a held block, and
//   "every host block returned" counts what is left at the end;
// - lent texts grown and replaced through their own manager: "texts lent to
//   the plug-in", the row of "a task rebuilt from its status", the order of
//   "the rule's view of a task";
// - the plug-in's manager has the five operations in their order: "the
//   plug-in's text manager" calls each by its place;
// - arrays {table, data, size, room, growth}: SubmitOrders reads every batch
//   in place ("the example" and every case with orders), "the rule's view of
//   a task" hands in arrays of the host's for the plug-in to fill and read.
#include "boundary_cases.h"

#include <algorithm>
#include <cstring>

#include "host/vexproxy.h"
#include "host_boxes.h"
#include "host_clock.h"
#include "host_drive.h"
#include "host_objects.h"
#include "host_report.h"
#include "host_string_mgr.h"
#include "sim/libs/vexproxy_sim.h"

namespace {

const char* const kRuleId = "65FACE81-9749-4B11-8862-069997195D13";
const char* const kTaskId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
// A saved task: one order sent, two pending (10 lots at 101.5, 10 at 101).
const char* const kStatusParam =
    "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"
    "_#F06=1,2024/01/02_09:00:00,10,101.5000,10,101.0000,";
// The built-in example: 2,300 lots traded at arming, steps at 2,500, 2,700, 2,900.
const char* const kExampleTicks =
    "time,price,volume,last\n"
    "090005,600,2305,5\n090130,601,2380,75\n090310,601,2499,119\n090322,602,2500,1\n090545,602,2610,110\n"
    "090712,603,2700,90\n091004,603,2815,115\n091230,604,2900,85\n091501,604,3000,100\n";

struct CContext {
    CContext(PFN_GetTradeRule pfnRule, PFN_ReceiveMsg pfnMsg)
        : pfnGetTradeRule(pfnRule), pfnReceiveMsg(pfnMsg), drive(pfnRule, session) {}
    PFN_GetTradeRule pfnGetTradeRule;
    PFN_ReceiveMsg pfnReceiveMsg;
    CHostSession session;
    CHostDrive drive;
    std::vector<CHostTick> arrExample;
    int nDate = 0;
};

bool Same(const CString& str, const char* psz) { return std::strcmp(str.GetString(), psz) == 0; }

void FillRequest(CHostRequest& r, char cSide) {
    r.Fill(cSide, "2330.TW", 50000);
    r.m_eTT = 7;
    r.m_strAccUI = "ACC-9";
    r.m_strTradeID = "T-77";
    r.m_strProdName = "\xa5\x78\xbf\x6e\xb9\x71";
}

// Runs the example's records through the drive's task, from record nFrom.
void FeedExample(CContext& c, size_t nFrom = 0) {
    for (size_t i = nFrom; i < c.arrExample.size(); ++i) c.drive.Feed(static_cast<int>(i + 1), c.arrExample[i]);
}

void PluginManager(CContext& c) {
    const CString strId = c.drive.Rule()->GetRuleId();
    CheckText(strId, kRuleId, "GetRuleId() result");
    IAtlStringMgr* pManager = strId.GetManager();
    Check(pManager != HostStringManager(), "a text the plug-in makes has a manager of its own");
    // Slot 3: its empty text, counted.
    CStringData* pNil = pManager->GetNilString();
    Check(pNil != nullptr && pNil->pStringMgr == pManager && pNil->nDataLength == 0 && pNil->chars()[0] == 0 &&
              pNil->nRefs > 0,
          "slot 3 GetNilString: an empty text of the manager {length %d, count %ld}", pNil ? pNil->nDataLength : -1,
          pNil ? pNil->nRefs : 0L);
    if (pNil != nullptr) pNil->Release();
    // Slot 0: a block with its header filled.
    CStringData* p = pManager->Allocate(7, 1);
    Check(p != nullptr && p->pStringMgr == pManager && p->nDataLength == 0 && p->nAllocLength >= 7 && p->nRefs == 1,
          "slot 0 Allocate(7, 1): {manager, 0, room %d, count %ld}", p ? p->nAllocLength : -1, p ? p->nRefs : 0L);
    if (p == nullptr) return;
    std::memcpy(p->chars(), "abcdefg", 8);
    p->nDataLength = 7;
    // Slot 2: grown, the characters kept.
    CStringData* pGrown = pManager->Reallocate(p, 300, 1);
    Check(pGrown != nullptr && pGrown->nAllocLength >= 300 && pGrown->pStringMgr == pManager &&
              std::memcmp(pGrown->chars(), "abcdefg", 8) == 0,
          "slot 2 Reallocate(300, 1): room %d, characters kept", pGrown ? pGrown->nAllocLength : -1);
    if (pGrown != nullptr) p = pGrown;
    // Slot 4: the manager of the copies; slot 1: the block back.
    IAtlStringMgr* pCopier = pManager->Clone();
    Check(pCopier == pManager, "slot 4 Clone: the manager copies its own texts (%p, itself %p)",
          static_cast<void*>(pCopier), static_cast<void*>(pManager));
    pManager->Free(p);
    // A host text assigned a text of the plug-in's is copied into the host's memory.
    CString strHost("x");
    strHost = strId;
    Check(strHost.GetManager() == HostStringManager() && Same(strHost, kRuleId),
          "a host text assigned the plug-in's keeps the host's manager");
}

void TextResults(CContext& c) {
    ITradeRule* pRule = c.drive.Rule();
    IduVovidOvirDlg* pDlg = c.drive.Dlg();
    CheckText(pRule->GetRuleName(), "POV", "GetRuleName() result");
    CheckText(pDlg->GetVersion(), "1.00", "GetVersion() result");
    Check(pDlg->GetCapabilities() == 174, "GetCapabilities: %d", pDlg->GetCapabilities());
    // A text argument by value: the callee ends the host's copy through the
    // host's manager, which leaves the host's own holder alone.
    CString strStored("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=x");
    Check(pDlg->SetParam(strStored) == 1, "SetParam(CString)");
    Check(strStored.GetData()->nRefs == 1 && TheHostStringMgr().IsLive(strStored.GetData()),
          "SetParam's argument released once, through the host's manager (count %ld)", strStored.GetData()->nRefs);
    const CString strParam = pDlg->GetParam(LocalMoment(20240102, 90000), CString("x"));
    CheckText(strParam, strStored.GetString(), "GetParam(INT64, CString) result");
}

void PanelOperations(CContext& c) {
    ITradeRule* pRule = c.drive.Rule();
    IduVovidOvirDlg* pDlg = c.drive.Dlg();
    HWND hPanel = pRule->GetPanelHandle();
    Check(hPanel != nullptr && ::GetParent(hPanel) == c.drive.Window() && ::GetDlgCtrlID(hPanel) == 5000,
          "GetPanelHandle: control 5000, a child of the host window");
    Check(pRule->GetPanelWindow() != nullptr, "GetPanelWindow: the panel's window object");
    Check(pRule->SetDpi(120) == 1, "SetDpi(120)");
    Check(pDlg->DestroyControls() == 1 && ::GetDlgItem(hPanel, 4002) == nullptr, "DestroyControls");
    Check(pDlg->CreateControls() == 1 && ::GetDlgItem(hPanel, 4002) != nullptr, "CreateControls");
    Check(pDlg->LayoutControls() == 1, "LayoutControls");
    Check(pDlg->ApplyFont() == 1, "ApplyFont");
    pRule->ReservedOp9(1, 2, 3);
    pRule->ReservedOp10(4);
    Check(pRule->ApplyParam(CString("_#F00=1.00_#F02=1_#F03=300_#F04=20")) == 1, "ApplyParam(const CString&)");
    char szStep[16] = {};
    ::GetWindowTextA(::GetDlgItem(hPanel, 4002), szStep, sizeof(szStep));
    Check(std::strcmp(szStep, "300") == 0, "the step the host set is in the panel: \"%s\"", szStep);
    ::ShowWindow(c.drive.Window(), SW_SHOW);
    ::MoveWindow(hPanel, 0, 0, 400, 300, TRUE);
    ::ShowWindow(hPanel, SW_SHOW);
    ::SetFocus(::GetDlgItem(hPanel, 4002));
    ::InvalidateRect(hPanel, nullptr, TRUE);
    ::UpdateWindow(hPanel);
    Check(c.session.panel.m_nColorIndex == 4, "painting asks GetColor(4): %d", c.session.panel.m_nColorIndex);
    MSG msg = {};
    msg.hwnd = ::GetDlgItem(hPanel, 4002);
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    Check(c.pfnReceiveMsg(&msg) == 1, "ReceiveMsg: a letter for the step box is consumed");
    msg.wParam = '7';
    Check(c.pfnReceiveMsg(&msg) == 0, "ReceiveMsg: a digit is not");
    Check(c.pfnReceiveMsg(nullptr) == 0, "ReceiveMsg(nullptr)");
}

void LentTexts(CContext& c) {
    ITradeRule* pRule = c.drive.Rule();
    const CString strSaved = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=0_#F03=300_#F04=5_#F05=saved";
    const CString strWithStatus = CString((std::string(strSaved.GetString()) + "_#F06=1,").c_str());
    // A host text with contents of its own, replaced through the host's manager.
    CString strOut("previous contents");
    Check(pRule->StripTaskStatus(strWithStatus, &strOut) == 1, "StripTaskStatus(const CString&, CString*)");
    CheckText(strOut, strSaved.GetString(), "StripTaskStatus out-parameter");
    Check(strOut.GetManager() == HostStringManager(), "the out-parameter stays a text of the host's manager");
    // An empty host text (the shared empty block), grown through the host's manager.
    CString strEmpty;
    pRule->StripTaskStatus(strWithStatus, &strEmpty);
    CheckText(strEmpty, strSaved.GetString(), "StripTaskStatus into the host's empty text");
    Check(strEmpty.GetManager() == HostStringManager(), "the empty text became a block of the host's manager");
    // A locked host text is written in place: still locked, still the host's.
    CString strLocked("a locked text of the host with room for the answer and more, far more than it needs");
    strLocked.LockBuffer();
    pRule->StripTaskStatus(strWithStatus, &strLocked);
    CheckText(strLocked, strSaved.GetString(), "StripTaskStatus into a locked host text");
    Check(strLocked.GetData()->nRefs == -1 && strLocked.GetManager() == HostStringManager(),
          "the locked text stays locked and the host's (count %ld)", strLocked.GetData()->nRefs);
    strLocked.UnlockBuffer();
}

void RefusedStep(CContext& c) {
    ITradeTask* pTask = nullptr;
    c.drive.Rule()->ApplyParam(CString("_#F00=1.00_#F01=_#F02=1_#F03=_#F04=10_#F05="));
    Check(c.drive.Rule()->MakeTask(&c.session.request, &pTask) == 0 && pTask == nullptr,
          "MakeTask refuses an empty step, with its message box");
}

void ExampleTask(CContext& c) {
    // The request's product is locked by the host: the task must copy it,
    // never count itself a holder of the host's locked block.
    c.session.request.m_strProdID.LockBuffer();
    c.session.panel.m_arrOrders.clear();
    c.drive.SetDay(c.nDate, c.arrExample.front().nTime);
    c.session.service.m_arrNumberTexts.clear();
    Check(c.drive.Arm("200", "10", true), "MakeTask with the host's request, started");
    // Texts by value to the host's operations arrive whole.
    const std::vector<std::string>& arrNumbers = c.session.service.m_arrNumberTexts;
    Check(std::find(arrNumbers.begin(), arrNumbers.end(), "200") != arrNumbers.end() &&
              std::find(arrNumbers.begin(), arrNumbers.end(), "10") != arrNumbers.end(),
          "IsNumberText(CString) was handed the step \"200\" and the percentage \"10\" (%d texts)",
          static_cast<int>(arrNumbers.size()));
    Check(c.session.contractInfo.m_strLastProdID == "2330.TW", "GetLotUnit(CString) was handed the product: \"%s\"",
          c.session.contractInfo.m_strLastProdID.c_str());
    const CStringData* pProduct = c.session.request.m_strProdID.GetData();
    Check(pProduct->nRefs == -1 && TheHostStringMgr().IsLive(pProduct),
          "the request's locked product is still the host's alone (count %ld)", pProduct->nRefs);
    FeedExample(c);
    const std::vector<CReceivedOrder>& arrOrders = c.session.panel.m_arrOrders;
    Check(arrOrders.size() == 3, "the example's three orders reach SubmitOrders: %d",
          static_cast<int>(arrOrders.size()));
    const int arrQty[] = {20, 20, 10};
    const int arrSeq[] = {4, 6, 8};
    for (size_t i = 0; i < arrOrders.size() && i < 3; ++i) {
        const CReceivedOrder& r = arrOrders[i];
        Check(r.nQty == arrQty[i] && r.nSeq == arrSeq[i] && r.ePT == 4 && r.eBS == 'B' && r.eTT == 7 && r.eCond == 'R',
              "order %d: %d lots on record %d, market, buy (got %d lots on record %d, kind %d, side %c)",
              static_cast<int>(i + 1), arrQty[i], arrSeq[i], r.nQty, r.nSeq, r.ePT, r.eBS);
        CheckText(r.strProdID, "2330.TW", "order m_strProdID");
        CheckText(r.strAccUI, "ACC-9", "order m_strAccUI");
        Check(r.strTriggerID.GetLength() == 36 && i < c.drive.m_arrTriggerIDs.size() &&
                  c.drive.m_arrTriggerIDs[i] == r.strTriggerID.GetString(),
              "order m_strTriggerID is CheckTask's trigger id: \"%s\"", r.strTriggerID.GetString());
    }
    ITradeTask* pTask = c.drive.Task();
    Check(pTask->GetState() == TASK_COMPLETED, "GetState: completed (%d)", pTask->GetState());
    c.session.request.m_strProdID.UnlockBuffer();
}

void CopiesShare(CContext& c) {
    // Two results of GetTaskId are copies of the task's one text: the same
    // block, one more holder each, one less when a copy ends.
    ITradeTask* pTask = c.drive.Task();
    CString strFirst = pTask->GetTaskId();
    CheckTextHeader(strFirst, "GetTaskId() result");
    const long nOne = strFirst.GetData()->nRefs;
    {
        const CString strSecond = pTask->GetTaskId();
        Check(strSecond.GetString() == strFirst.GetString(), "GetTaskId twice: one block (%p, %p)",
              static_cast<const void*>(strFirst.GetString()), static_cast<const void*>(strSecond.GetString()));
        Check(strFirst.GetData()->nRefs == nOne + 1, "the second copy is counted: %ld after %ld",
              strFirst.GetData()->nRefs, nOne);
        const CString strHostCopy(strSecond);
        Check(strHostCopy.GetString() == strFirst.GetString() && strFirst.GetData()->nRefs == nOne + 2,
              "a host copy of the plug-in's text shares it too (count %ld)", strFirst.GetData()->nRefs);
    }
    Check(strFirst.GetData()->nRefs == nOne, "the copies' ends are counted down through the block's manager: %ld",
          strFirst.GetData()->nRefs);
    Check(nOne >= 2, "the task holds the text too (count %ld)", nOne);
}

void Confirmation(CContext& c) {
    c.drive.Close();
    c.session.panel.m_arrOrders.clear();
    c.drive.m_arrTriggerIDs.clear();
    Check(c.drive.Open(), "a rule again");
    c.drive.SetAnswers({true, false});
    c.drive.SetDay(c.nDate, c.arrExample.front().nTime);
    Check(c.drive.Arm("200", "10", false), "a task that asks before it sends");
    FeedExample(c);
    const std::vector<CReceivedOrder>& arrOrders = c.session.panel.m_arrOrders;
    Check(c.drive.Prompts() == 2, "two prompts: %d", c.drive.Prompts());
    Check(arrOrders.size() == 1 && arrOrders[0].nQty == 20 && arrOrders[0].nSeq == 4,
          "yes sends the first slice (20 lots on record 4), no cancels the second: %d orders",
          static_cast<int>(arrOrders.size()));
    TaskStatus status;
    c.drive.Task()->GetTaskStatus(&status);
    Check(status.m_nSentQty == 20 && status.m_nSentCount == 1, "GetTaskStatus: 1 order, 20 lots (%d, %d)",
          status.m_nSentCount, status.m_nSentQty);
    CString strNone("no such trigger");
    Check(c.drive.Task()->ReleaseOrders(strNone) == 0 && c.drive.Task()->CancelOrder(strNone) == 0,
          "ReleaseOrders and CancelOrder(CString&) of an unknown trigger");
    CheckText(strNone, "no such trigger", "the host's CString& argument afterwards");
    c.drive.SetAnswers({true});
}

void Rebuilt(CContext& c) {
    c.drive.Close();
    c.session.panel.m_arrOrders.clear();
    Check(c.drive.Open(), "a rule again");
    c.session.request.m_ePT = 4;
    c.session.contractInfo.m_nLotUnit = 1;
    c.drive.SetDay(MachineDate(), 100000);
    // The status string lent locked: the plug-in's copies of it are blocks
    // of their own, and the host's block keeps its one holder.
    CString strStatus(kStatusParam);
    strStatus.LockBuffer();
    Check(c.drive.ArmFromParam(strStatus), "MakeTaskFromParam(const CString&, ...)");
    Check(strStatus.GetData()->nRefs == -1 && TheHostStringMgr().IsLive(strStatus.GetData()),
          "the locked status string is still the host's alone (count %ld)", strStatus.GetData()->nRefs);
    strStatus.UnlockBuffer();
    const std::vector<CReceivedOrder>& arrOrders = c.session.panel.m_arrOrders;
    Check(arrOrders.size() == 2, "the two pending orders are sent: %d", static_cast<int>(arrOrders.size()));
    for (size_t i = 0; i < arrOrders.size() && i < 2; ++i)
        Check(arrOrders[i].nQty == 10 && arrOrders[i].strTriggerID.IsEmpty(),
              "rebuilt order %d: 10 lots, no trigger id (%d lots)", static_cast<int>(i + 1), arrOrders[i].nQty);
    ITradeTask* pTask = c.drive.Task();
    TaskStatus status;
    pTask->GetTaskStatus(&status);
    CheckText(status.m_strTaskID, kTaskId, "TaskStatus m_strTaskID");
    CheckText(status.m_strTradeText, "host trade text", "TaskStatus m_strTradeText, from GetTradeText(CString&)");
    CheckTextHeader(status.m_strParam, "TaskStatus m_strParam");
    Check(status.m_nSentCount == 3 && status.m_nSentQty == 40, "TaskStatus: 3 sent, 40 lots (%d, %d)",
          status.m_nSentCount, status.m_nSentQty);
    const CString* arrStatusTexts[] = {&status.m_strRuleID,    &status.m_strSymbolName, &status.m_strCondText,
                                       &status.m_strRuleName,  &status.m_strSendMode,   &status.m_strProducts,
                                       &status.m_strOrderText, &status.m_strChaseTicks, &status.m_strNextQty,
                                       &status.m_strNote,      &status.m_strAccount};
    for (const CString* p : arrStatusTexts) CheckTextHeader(*p, "a TaskStatus text");

    // The host's row of empty texts: every one is filled through the host's
    // manager, and the shared empty text is never freed (the manager fails
    // at once if it is).
    {
        TaskRow row{};
        Check(pTask->GetTaskRow(&row) == 1, "GetTaskRow(TaskRow*) into the host's empty texts");
        CString* arrRow[] = {&row.m_strRuleID,     &row.m_strTaskID,     &row.m_strStateText, &row.m_strAccUI,
                             &row.m_strTradeID,    &row.m_strSymbolName, &row.m_strRuleName,  &row.m_strCondText,
                             &row.m_strSendMode,   &row.m_strProducts,   &row.m_strOrderText, &row.m_strChaseTicks,
                             &row.m_strNextQty,    &row.m_strProdID,     &row.m_strProdID2,   &row.m_strTradeText,
                             &row.m_strStatusParam};
        int nForeign = 0;
        for (CString* p : arrRow) {
            CheckTextHeader(*p, "a TaskRow text");
            if (p->GetManager() != HostStringManager()) ++nForeign;
        }
        Check(nForeign == 0, "every row text is a text of the host's manager (%d are not)", nForeign);
        CheckText(row.m_strTaskID, kTaskId, "TaskRow m_strTaskID");
        CheckText(row.m_strProdID, "2330.TW", "TaskRow m_strProdID");
        CheckText(row.m_strNextQty, "--", "TaskRow m_strNextQty");
        CheckText(row.m_strTradeText, "host trade text", "TaskRow m_strTradeText");
        Check(row.m_nSentQty == 40 && row.m_tStart == status.m_tStart, "TaskRow numbers: %d lots", row.m_nSentQty);
        // The same row again: texts with contents are replaced in the host's memory.
        Check(pTask->GetTaskRow(&row) == 1, "GetTaskRow into the host's filled texts");
        nForeign = 0;
        for (CString* p : arrRow)
            if (CheckTextHeader(*p, "a refilled TaskRow text") && p->GetManager() != HostStringManager()) ++nForeign;
        Check(nForeign == 0, "refilled row texts stay the host's (%d are not)", nForeign);
    }
    // A restart from the row's status string: the task carries on.
    Check(c.drive.Restart(1), "a restart from GetTaskRow's status string");
    Check(c.drive.Task() != nullptr && c.drive.Task()->GetState() == TASK_WATCHING, "the restarted task watches: %d",
          c.drive.Task() ? c.drive.Task()->GetState() : -1);
    c.drive.Task()->SetStatusStartStop(0);
    Check(c.drive.Task()->GetState() == TASK_STOPPED, "SetStatusStartStop(0) stops it");
    c.session.contractInfo.m_nLotUnit = 1000;
}

void RuleView(CContext& c) {
    ITradeTask* pTask = nullptr;
    // A fixed limit price, which the order text shows in the host's format.
    FillRequest(c.session.request, 'B');
    c.session.request.m_ePT = 0;
    c.session.request.m_eWPT = 0;
    c.session.request.m_fPrice = 612.5;
    c.drive.Rule()->ApplyParam(CString("_#F00=1.00_#F01=_#F02=1_#F03=200_#F04=10_#F05="));
    Check(c.drive.Rule()->MakeTask(&c.session.request, &pTask) == 1 && pTask != nullptr, "a task for the rule's view");
    if (pTask == nullptr) return;
    // The rule's face of a task: the table just before ITradeTask's.
    IduVovidOvirCheckPrice* pFace =
        reinterpret_cast<IduVovidOvirCheckPrice*>(reinterpret_cast<char*>(pTask) - sizeof(void*));
    pFace->SetTradeService(&c.session.service);
    pFace->SetOrderPanel(&c.session.panel);
    const int nOpenBefore = VexSimOpenHandles();
    void* hSymbol = VexGetSymbol("2330.TW");
    Check(hSymbol != nullptr && !pFace->SetSymbolHandle(4, hSymbol) && pFace->SetSymbolHandle(0, hSymbol),
          "SetSymbolHandle: slot 4 refused, slot 0 taken");
    Check(pFace->SubscribeSymbol(hSymbol, true) && VexSimHasQuote(hSymbol), "SubscribeSymbol(handle, true)");
    pFace->ReleaseSymbols();
    Check(VexSimOpenHandles() == nOpenBefore, "ReleaseSymbols: the task's handle released (%d open, %d before)",
          VexSimOpenHandles(), nOpenBefore);
    pFace->SetTaskIds(CString("rule-9"), CString("task-9"));
    CheckText(pTask->GetTaskId(), "task-9", "SetTaskIds(CString, CString), then GetTaskId");
    const CString strParam("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=0_#F03=5_#F04=6_#F05=task-9");
    pFace->SetTaskData(strParam, &c.session.request, 0);
    TaskStatus status;
    pTask->GetTaskStatus(&status);
    CheckText(status.m_strParam, strParam.GetString(), "SetTaskData(CString, ...), then the status parameter");
    {
        // An array of the host's, filled by the plug-in.
        CStringArray arrValues;
        const int nLoaded = pFace->LoadParam(strParam, &arrValues);
        Check(nLoaded == 1 && arrValues.GetSize() == 7, "LoadParam(CString, CStringArray*): %d values",
              static_cast<int>(arrValues.GetSize()));
        Check(arrValues.GetSize() <= arrValues.GetMaxSize() && arrValues.GetGrowBy() >= 0,
              "the host's array after the plug-in grew it: size %d, room %d", static_cast<int>(arrValues.GetSize()),
              static_cast<int>(arrValues.GetMaxSize()));
        for (INT_PTR i = 0; i < arrValues.GetSize(); ++i) CheckTextHeader(arrValues[i], "a LoadParam value");
        if (arrValues.GetSize() == 7) CheckText(arrValues[3], "5", "LoadParam value 3");
    }
    Check(pFace->CopySettingData(&c.session.request) == 1, "CopySettingData(CHostTradeData*)");
    CheckText(pFace->GetSymbolName(CString("NODOT")), "NODOT", "GetSymbolName(CString) of a code without exchange");
    const CString strOrderText = pFace->GetOrderText(CString("2330.TW"), 0, 7, 'B', 'R', 0, 0, 3, 5);
    Check(CheckTextHeader(strOrderText, "GetOrderText(...) result") &&
              std::strstr(strOrderText.GetString(), "612.5") != nullptr && c.session.service.m_fLastFormatted == 612.5,
          "GetOrderText shows the price FormatPrice(double) gave (%d bytes)", strOrderText.GetLength());
    {
        // An order of the host's, filled by the plug-in through the host's manager.
        CVoreviOrder order;
        Check(pFace->FillOrder(&order, 612.5) == 1, "FillOrder(CVoreviOrder*, double)");
        CheckText(order.m_strProdID, "2330.TW", "FillOrder m_strProdID");
        Check(order.m_strProdID.GetManager() == HostStringManager(), "the host's order texts stay the host's");
    }
    const double fPrice = pFace->GetOrderPrice(600.0);
    Check(fPrice == 612.5, "GetOrderPrice(double) of a fixed limit order: %g", fPrice);
    pFace->ClearOrders();
    {
        CStringArray arrItems;
        arrItems.Add(CString("0"));
        arrItems.Add(CString("t"));
        arrItems.Add(CString("4"));
        arrItems.Add(CString("12.5"));
        Check(pFace->RestoreOrders(&arrItems) == 1, "RestoreOrders(CStringArray*) of the host's array");
    }
    const int nDivided = pFace->TradeVolDivide(CString("trig"), 100.0);
    Check(nDivided == 1, "TradeVolDivide(CString, double): %d", nDivided);
    Check(pFace->DeletingDestructor(1) == static_cast<void*>(pFace), "DeletingDestructor(1) ends the task");
}

void ChasePrice(CContext& c) {
    // A limit price that chases the trade by two ticks: the host's tick step
    // (doubles in and out) gives the order's price.
    c.drive.Close();
    c.session.panel.m_arrOrders.clear();
    Check(c.drive.Open(), "a rule again");
    FillRequest(c.session.request, 'B');
    c.session.request.m_ePT = 0;
    c.session.request.m_eWPT = 1;
    c.session.request.m_nSpread = 2;
    c.drive.SetDay(c.nDate, c.arrExample.front().nTime);
    Check(c.drive.Arm("200", "10", true), "a chasing task");
    FeedExample(c);
    const std::vector<CReceivedOrder>& arrOrders = c.session.panel.m_arrOrders;
    Check(!arrOrders.empty() && HostCalls(OP_STEP_TICK_PRICE) > 0, "orders priced with StepTickPrice: %d orders",
          static_cast<int>(arrOrders.size()));
    if (!arrOrders.empty())
        Check(arrOrders[0].fPrice == 602.0 + 2 * c.session.service.m_fTick && arrOrders[0].ePT == 0,
              "the first order's price: the trade's 602 two host ticks up (%.4f)", arrOrders[0].fPrice);
    Check(c.session.service.m_strLastStepProdID == "2330.TW", "StepTickPrice's product by value: \"%s\"",
          c.session.service.m_strLastStepProdID.c_str());
    c.session.request.m_ePT = 4;
    c.session.request.m_eWPT = 0;
    c.session.request.m_nSpread = 0;
}

void HostOperations(CContext&) {
    for (int i = 0; i < OP_COUNT; ++i)
        Check(HostCalls(static_cast<EHostOp>(i)) > 0, "the plug-in called %s (%d times)", kHostOpNames[i],
              HostCalls(static_cast<EHostOp>(i)));
}

void ReleaseAll(CContext& c) {
    HWND hPanel = c.drive.Rule()->GetPanelHandle();
    c.drive.Close();
    Check(!::IsWindow(hPanel), "ITradeRule::Release destroys the panel");
}

struct CCase {
    const char* pszName;
    void (*pfnRun)(CContext&);
    size_t nBoxes;  // the message boxes the plug-in shows meanwhile
};
const CCase kCases[] = {
    {"the plug-in's text manager", PluginManager, 0},
    {"text results, texts by value", TextResults, 0},
    {"panel and window operations", PanelOperations, 0},
    {"texts lent to the plug-in", LentTexts, 0},
    {"a refused step: the plug-in's MessageBoxA answered", RefusedStep, 1},
    {"the example: quote records, orders as the framework's array, locked host texts", ExampleTask, 0},
    {"copies share and count", CopiesShare, 0},
    {"a confirmation answered yes, then no", Confirmation, 0},
    {"a task rebuilt from its status: status, row of empty texts, restart", Rebuilt, 0},
    {"the rule's view of a task", RuleView, 0},
    {"a chasing limit price: doubles both ways", ChasePrice, 0},
    {"every operation of the host's tables", HostOperations, 0},
    {"release", ReleaseAll, 0},
};

}  // namespace

void RunBoundaryCases(HMODULE hPlugin, const std::vector<CHostSymbol>& arrSymbols) {
    const int nLiveBefore = TheHostStringMgr().LiveBlocks();
    {
        CContext c(reinterpret_cast<PFN_GetTradeRule>(::GetProcAddress(hPlugin, "GetTradeRule")),
                   reinterpret_cast<PFN_ReceiveMsg>(::GetProcAddress(hPlugin, "ReceiveMsg")));
        BeginCase("the exports");
        if (!Check(c.pfnGetTradeRule != nullptr && c.pfnReceiveMsg != nullptr, "GetTradeRule and ReceiveMsg by name"))
            return;
        const CHostSymbol* pSymbol = nullptr;
        for (const CHostSymbol& one : arrSymbols)
            if (one.strFullCode == "2330.TW") pSymbol = &one;
        if (!Check(pSymbol != nullptr, "the market has 2330.TW")) return;
        c.drive.SetProduct(pSymbol->strFullCode, pSymbol->nExchangeID);
        c.nDate = MachineDate();
        ReadTicks(kExampleTicks, pSymbol->nDP, c.arrExample);
        FillRequest(c.session.request, 'B');
        if (!Check(c.drive.Open(), "GetTradeRule gives a rule")) return;
        for (const CCase& one : kCases) {
            BeginCase(one.pszName);
            one.pfnRun(c);
            const std::vector<std::string> arrBoxes = TakeMessageBoxes();
            Check(arrBoxes.size() == one.nBoxes, "%d message boxes (expected %d)%s%s",
                  static_cast<int>(arrBoxes.size()), static_cast<int>(one.nBoxes), arrBoxes.empty() ? "" : ": ",
                  arrBoxes.empty() ? "" : arrBoxes[0].c_str());
        }
        c.drive.Close();
    }
    BeginCase("every host block returned");
    Check(TheHostStringMgr().LiveBlocks() == nLiveBefore,
          "the host's manager holds %d blocks after everything ended (%d before): none kept or lost by the plug-in",
          TheHostStringMgr().LiveBlocks(), nLiveBefore);
}
