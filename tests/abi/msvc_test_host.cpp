// A host compiled under Microsoft's rules (clang++ --target=i686-pc-windows-msvc)
// from the declarations of src/host/, driving the MinGW-built DLL under
// Wine through what the two compilers agree on: integer and pointer results,
// const CString& and CString& arguments in both directions, and the records
// the host reads at fixed offsets (the child orders handed to SubmitOrders,
// TaskStatus, TaskRow) and writes for the plug-in (the order request).
//
// The host has no C or C++ runtime of its own: no exceptions, no RTTI, no
// static constructors. It links with the MinGW tools against the system's
// import libraries. Its CString is its own, written from the declarations
// with the plug-in's text layout (length and capacity before the characters,
// blocks from msvcrt.dll's heap; an empty text of another module has
// capacity -1 and is never freed).
//
// Operations whose conventions differ between the compilers (a text result,
// a text passed by value) are never asked for on the way taken here; if the
// plug-in calls one of the host's, or a slot it should not, the host stops
// with exit code 2, and a fault ends it with exit code 3. Exit code 0: every
// check held; 1: one failed.
#include <cstdlib>

#include "host/host_services.h"
#include "host/order.h"
#include "host/rule_interfaces.h"
#include "host/task_status.h"
#include "host/trade_data.h"

extern "C" {
// What the compiler expects of a runtime (a pure operation's slot), here
// without one; and the program's entry.
int __cdecl _purecall();
int __cdecl HostMain();
}

namespace {

void Print(const char* psz) {
    DWORD nWritten = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), psz, static_cast<DWORD>(::lstrlenA(psz)), &nWritten, nullptr);
}

[[noreturn]] void Stop(const char* pszWhat) {
    Print("msvc_test_host: the plug-in called ");
    Print(pszWhat);
    Print(", which the host does not expect on this way\n");
    ::ExitProcess(2);
}

int g_nFailures = 0;

void Check(bool bHolds, const char* pszWhat) {
    Print(bHolds ? "ok   " : "FAIL ");
    Print(pszWhat);
    Print("\n");
    if (!bHolds) ++g_nFailures;
}

void CheckInt(long long nGot, long long nWant, const char* pszWhat) {
    char sz[160];
    ::wsprintfA(sz, "%s: %d (expected %d)", pszWhat, static_cast<int>(nGot), static_cast<int>(nWant));
    Check(nGot == nWant, sz);
}

bool SameText(const char* a, const char* b) { return ::lstrcmpA(a, b) == 0; }

bool StartsWith(const char* psz, const char* pszStart) {
    for (; *pszStart != 0; ++psz, ++pszStart) {
        if (*psz != *pszStart) return false;
    }
    return true;
}

void CheckText(const CString& str, const char* pszWant, const char* pszWhat) {
    char sz[400];
    ::wsprintfA(sz, "%s: \"%s\"", pszWhat, str.GetString());
    Check(SameText(str.GetString(), pszWant) && str.GetLength() == ::lstrlenA(pszWant), sz);
}

// The plug-in's text layout, as the host lays it out.
struct TextBlock {
    int nLength;
    int nAlloc;  // -1: another module's empty text, never freed
    char ch[4];
};
TextBlock g_empty = {0, -1, {0, 0, 0, 0}};

}  // namespace

extern "C" int __cdecl _purecall() { Stop("a pure operation"); }

// The host's CString: what the host itself constructs, assigns and destroys.
CString::CString() noexcept : m_pchData(g_empty.ch) {}

CString::CString(const char* psz) : m_pchData(g_empty.ch) { *this = psz; }

CString::~CString() { Release(); }

void CString::Release() noexcept {
    if (Header()->nAlloc >= 0) std::free(Header());
    m_pchData = g_empty.ch;
}

CString& CString::operator=(const char* psz) {
    const int n = psz != nullptr ? ::lstrlenA(psz) : 0;
    Data* p = static_cast<Data*>(std::malloc(sizeof(Data) + static_cast<size_t>(n) + 1));
    if (p == nullptr) Stop("out of memory in the host");
    p->nLength = n;
    p->nAlloc = n;
    for (int i = 0; i < n; ++i) p->chars()[i] = psz[i];
    p->chars()[n] = 0;
    Release();
    m_pchData = p->chars();
    return *this;
}

namespace {

class CHostLog final : public IdaTradeLog {
public:
    void Write(int nLevel, const CString& strText) override {
        ++m_nLines;
        if (nLevel == 1 && SameText(strText.GetString(), "CduVovidOvir_Pelk_POV::MakeTaskCenter")) m_bMakeTask = true;
        if (StartsWith(strText.GetString(), m_szTaskId) && m_szTaskId[0] != 0) ++m_nTaskLines;
    }
    int m_nLines = 0;
    int m_nTaskLines = 0;
    bool m_bMakeTask = false;
    char m_szTaskId[40] = {};
};

class CHostService final : public IdaTradeService {
public:
    IdaContractInfo* GetContractInfo() override {
        ++m_nContractInfoAsked;
        return nullptr;
    }
    IdaTradeLog* GetLog() override { return &m_log; }
    void Reserved2() override { Stop("trade service slot 2"); }
    void Reserved3() override { Stop("trade service slot 3"); }
    void Reserved4() override { Stop("trade service slot 4"); }
    void Reserved5() override { Stop("trade service slot 5"); }
    void Reserved6() override { Stop("trade service slot 6"); }
    double StepTickPrice(CString, CString, int, double) override { Stop("StepTickPrice (texts by value)"); }
    void Reserved8() override { Stop("trade service slot 8"); }
    void Reserved9() override { Stop("trade service slot 9"); }
    void Reserved10() override { Stop("trade service slot 10"); }
    void Reserved11() override { Stop("trade service slot 11"); }
    CString FormatPrice(double) override { Stop("FormatPrice (a text result)"); }
    void Reserved13() override { Stop("trade service slot 13"); }
    void Reserved14() override { Stop("trade service slot 14"); }
    void Reserved15() override { Stop("trade service slot 15"); }
    void Reserved16() override { Stop("trade service slot 16"); }
    void Reserved17() override { Stop("trade service slot 17"); }
    void Reserved18() override { Stop("trade service slot 18"); }
    void Reserved19() override { Stop("trade service slot 19"); }
    int IsNumberText(CString) override { Stop("IsNumberText (a text by value)"); }
    void Reserved21() override { Stop("trade service slot 21"); }
    void Reserved22() override { Stop("trade service slot 22"); }
    void Reserved23() override { Stop("trade service slot 23"); }
    void Reserved24() override { Stop("trade service slot 24"); }
    void Reserved25() override { Stop("trade service slot 25"); }
    void Reserved26() override { Stop("trade service slot 26"); }
    void Reserved27() override { Stop("trade service slot 27"); }
    void Reserved28() override { Stop("trade service slot 28"); }
    int PriceEqual(double a, double b) override { return a == b ? 1 : 0; }
    void Reserved30() override { Stop("trade service slot 30"); }
    int LessOrEqual(double a, double b) override { return a <= b ? 1 : 0; }

    CHostLog m_log;
    int m_nContractInfoAsked = 0;
};

// One child order as the host keeps it from SubmitOrders.
struct ReceivedOrder {
    int eType, eTT, eBS, eOT, ePT, eOffset, eCond, nQty;
    INT64 tSendTime;
    double fPrice;
    char szProdID[16];
    char szAccUI[16];
    int nTriggerIdLength;
};

class CHostPanel final : public IdaOrderPanel {
public:
    void Reserved0() override { Stop("order panel slot 0"); }
    void Reserved1() override { Stop("order panel slot 1"); }
    void Reserved2() override { Stop("order panel slot 2"); }
    void Reserved3() override { Stop("order panel slot 3"); }
    COLORREF GetColor(int nIndex) override {
        m_nColorIndex = nIndex;
        return RGB(12, 34, 56);
    }
    void Reserved5() override { Stop("order panel slot 5"); }
    void Reserved6() override { Stop("order panel slot 6"); }
    void Reserved7() override { Stop("order panel slot 7"); }
    void Reserved8() override { Stop("order panel slot 8"); }
    void Reserved9() override { Stop("order panel slot 9"); }
    void Reserved10() override { Stop("order panel slot 10"); }
    void Reserved11() override { Stop("order panel slot 11"); }
    void Reserved12() override { Stop("order panel slot 12"); }
    void Reserved13() override { Stop("order panel slot 13"); }
    void Reserved14() override { Stop("order panel slot 14"); }
    void Reserved15() override { Stop("order panel slot 15"); }
    void Reserved16() override { Stop("order panel slot 16"); }
    void Reserved17() override { Stop("order panel slot 17"); }
    void Reserved18() override { Stop("order panel slot 18"); }
    void Reserved19() override { Stop("order panel slot 19"); }
    void Reserved20() override { Stop("order panel slot 20"); }
    void Reserved21() override { Stop("order panel slot 21"); }
    void Reserved22() override { Stop("order panel slot 22"); }
    // The host copies what it needs: the task deletes the orders afterwards.
    void SubmitOrders(CVoreviOrderArray* pOrders) override {
        ++m_nBatches;
        for (INT_PTR i = 0; i < pOrders->GetSize() && m_nOrders < kRoom; ++i) {
            const CVoreviOrder* p = pOrders->GetData()[i];
            ReceivedOrder& r = m_arrOrders[m_nOrders++];
            r = ReceivedOrder{p->m_eType,
                              p->m_eTT,
                              p->m_eBS,
                              p->m_eOT,
                              p->m_ePT,
                              p->m_eOffset,
                              p->m_eCond,
                              p->m_nQty,
                              p->m_tSendTime,
                              p->m_fPrice,
                              {},
                              {},
                              p->m_strTriggerID.GetLength()};
            ::lstrcpynA(r.szProdID, p->m_strProdID.GetString(), sizeof(r.szProdID));
            ::lstrcpynA(r.szAccUI, p->m_strAccUI.GetString(), sizeof(r.szAccUI));
        }
    }
    static constexpr int kRoom = 4;
    ReceivedOrder m_arrOrders[kRoom] = {};
    int m_nOrders = 0;
    int m_nBatches = 0;
    int m_nColorIndex = -1;
};

class CHostRoot final : public IdaTradeHost {
public:
    CHostRoot(IdaTradeService* pService, IdaOrderPanel* pPanel) : m_pService(pService), m_pPanel(pPanel) {}
    void Reserved0() override { Stop("root object slot 0"); }
    void Reserved1() override { Stop("root object slot 1"); }
    void Reserved2() override { Stop("root object slot 2"); }
    void Reserved3() override { Stop("root object slot 3"); }
    void Reserved4() override { Stop("root object slot 4"); }
    void Reserved5() override { Stop("root object slot 5"); }
    IdaTradeService* GetTradeService() override { return m_pService; }
    IdaOrderPanel* GetOrderPanel() override { return m_pPanel; }

private:
    IdaTradeService* m_pService;
    IdaOrderPanel* m_pPanel;
};

// The host's order request, as the plug-in reads it at fixed offsets.
class CHostRequest final : public CHostTradeData {
public:
    void GetTradeText(CString& strOut) override { strOut = "host trade text"; }
};

const char* const kTaskId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
// A saved task: one order sent, two pending (10 lots at 101.5, 10 at 101).
const char* const kStatusParam =
    "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"
    "_#F06=1,2024/01/02_09:00:00,10,101.5000,10,101.0000,";

}  // namespace

namespace {
// A fault in a call across the boundary ends the host with its own report,
// not in a debugger.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* pInfo) {
    char sz[120];
    ::wsprintfA(sz, "msvc_test_host: fault %08lx at %p\n", pInfo->ExceptionRecord->ExceptionCode,
                pInfo->ExceptionRecord->ExceptionAddress);
    Print(sz);
    ::ExitProcess(3);
}
}  // namespace

extern "C" int __cdecl HostMain() {
    ::SetUnhandledExceptionFilter(ReportFault);
    HMODULE hPlugin = ::LoadLibraryA("duVovidOvir_Pelk_POV.dll");
    Check(hPlugin != nullptr, "the DLL loads");
    if (hPlugin == nullptr) ::ExitProcess(1);
    auto pfnGetTradeRule = reinterpret_cast<PFN_GetTradeRule>(::GetProcAddress(hPlugin, "GetTradeRule"));
    auto pfnReceiveMsg = reinterpret_cast<PFN_ReceiveMsg>(::GetProcAddress(hPlugin, "ReceiveMsg"));
    Check(pfnGetTradeRule != nullptr && pfnReceiveMsg != nullptr, "GetTradeRule and ReceiveMsg are found by name");
    if (pfnGetTradeRule == nullptr || pfnReceiveMsg == nullptr) ::ExitProcess(1);

    HWND hHostWnd = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr);
    CHostService service;
    CHostPanel panel;
    CHostRoot root(&service, &panel);
    ::lstrcpyA(service.m_log.m_szTaskId, kTaskId);

    // The rule: pointer and integer results, const CString& arguments.
    ITradeRule* pRule = pfnGetTradeRule(hHostWnd, &root, 0, hHostWnd);
    Check(pRule != nullptr, "GetTradeRule gives a rule");
    if (pRule == nullptr) ::ExitProcess(1);
    HWND hPanel = pRule->GetPanelHandle();
    Check(hPanel != nullptr && ::GetParent(hPanel) == hHostWnd,
          "GetPanelHandle: the panel, a child of the host window");
    CheckInt(::GetDlgCtrlID(hPanel), 5000, "the panel's control id");
    CheckInt(pRule->SetDpi(120), 1, "SetDpi(120)");
    CheckInt(pRule->ApplyParam(CString("_#F00=1.00_#F02=1_#F03=300_#F04=20")), 1, "ApplyParam(const CString&)");
    char szStep[16] = {};
    ::GetWindowTextA(::GetDlgItem(hPanel, 4002), szStep, sizeof(szStep));
    Check(SameText(szStep, "300"), "the step N the host set is in the panel's box");

    // A key typed into the step box of the shown panel: a letter is consumed,
    // a digit is not.
    ::ShowWindow(hHostWnd, SW_SHOW);
    ::MoveWindow(hPanel, 0, 0, 400, 300, TRUE);
    ::ShowWindow(hPanel, SW_SHOW);
    ::SetFocus(::GetDlgItem(hPanel, 4002));
    ::UpdateWindow(hPanel);
    CheckInt(panel.m_nColorIndex, 4, "painting asks the host's GetColor(int) for the background");
    MSG msg = {};
    msg.hwnd = ::GetDlgItem(hPanel, 4002);
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    CheckInt(pfnReceiveMsg(&msg), 1, "ReceiveMsg: a letter for the step box is consumed");
    msg.wParam = '7';
    CheckInt(pfnReceiveMsg(&msg), 0, "ReceiveMsg: a digit is not");

    // A task rebuilt from its status parameter string, with the host's request.
    CHostRequest request;
    request.m_eType = 0;
    request.m_eTT = 7;
    request.m_eBS = 'B';
    request.m_eOT = 0;
    request.m_ePT = 4;  // market: the order text needs no price formatted by the host
    request.m_eOffset = 5;
    request.m_eCond = 'R';
    request.m_strAccUI = "ACC-9";
    request.m_strTradeID = "T-77";
    request.m_strProdID = "2330.TW";
    request.m_nVol = 300;  // lots, one lot a unit without contract information
    request.m_fPrice = 99.5;
    ITradeTask* pTask = nullptr;
    int nSending = -1;
    CheckInt(pRule->MakeTaskFromParam(CString(kStatusParam), &request, &pTask, &nSending), 1,
             "MakeTaskFromParam(const CString&, ...)");
    Check(pTask != nullptr, "the task is handed to the host");
    if (pTask == nullptr) ::ExitProcess(1);
    CheckInt(nSending, 1, "the rebuilt task is sending");
    CheckInt(pTask->GetState() & TASK_SENDING, TASK_SENDING, "GetState has the sending flag");
    Check(service.m_nContractInfoAsked > 0, "the plug-in asked GetContractInfo (a null result: one unit a lot)");
    Check(service.m_log.m_bMakeTask, "the log received the rule's line through const CString&");

    // The pending orders, due now, reach the host's panel in one batch.
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    const int nDate = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    const int nTime = now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
    int nSent = -1;
    int nFlag2 = -1;
    pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
    CheckInt(nSent, 1, "CheckSendOrder reports orders sent");
    CheckInt(panel.m_nBatches, 1, "one SubmitOrders batch");
    CheckInt(panel.m_nOrders, 2, "two child orders in it");
    for (int i = 0; i < panel.m_nOrders && i < 2; ++i) {
        const ReceivedOrder& r = panel.m_arrOrders[i];
        CheckInt(r.nQty, 10, "order m_nQty (offset 76)");
        CheckInt(static_cast<long long>(r.fPrice * 10), i == 0 ? 1015 : 1010, "order m_fPrice x 10 (offset 88)");
        CheckInt(r.eType, 0, "order m_eType (offset 8)");
        CheckInt(r.eTT, 7, "order m_eTT (offset 12)");
        CheckInt(r.eBS, 'B', "order m_eBS (offset 16)");
        CheckInt(r.ePT, 4, "order m_ePT (offset 32)");
        CheckInt(r.eCond, 'R', "order m_eCond (offset 40)");
        Check(SameText(r.szProdID, "2330.TW"), "order m_strProdID (offset 60)");
        Check(SameText(r.szAccUI, "ACC-9"), "order m_strAccUI (offset 52)");
        Check(r.tSendTime > 1700000000, "order m_tSendTime (offset 80): the moment of the rebuild");
        CheckInt(r.nTriggerIdLength, 0, "order m_strTriggerID (offset 96): a rebuilt order has none");
    }

    // The status record and the row, written by the plug-in into the host's records.
    TaskStatus status;
    pTask->GetTaskStatus(&status);
    CheckText(status.m_strTaskID, kTaskId, "TaskStatus m_strTaskID (offset 4)");
    CheckText(status.m_strParam, kStatusParam, "TaskStatus m_strParam (offset 8)");
    CheckText(status.m_strTradeText, "host trade text",
              "TaskStatus m_strTradeText (offset 12), from GetTradeText(CString&)");
    CheckInt(status.m_nSentCount, 3, "TaskStatus m_nSentCount (offset 56): one before, two now");
    // The slice sent before the restart counts as 20 lots (10 % of 200).
    CheckInt(status.m_nSentQty, 40, "TaskStatus m_nSentQty (offset 60)");
    CheckInt(status.m_nState & TASK_WATCHING, TASK_WATCHING, "TaskStatus m_nState (offset 48) watches again");

    // A text of the host's in the row: the plug-in frees it (msvcrt.dll's
    // heap on both sides) when it writes the longer task id in its place.
    TaskRow row;
    row.m_strTaskID = "x";
    CheckInt(pTask->GetTaskRow(&row), 1, "GetTaskRow(TaskRow*)");
    CheckText(row.m_strTaskID, kTaskId, "TaskRow m_strTaskID (offset 4)");
    CheckInt(row.m_nState, status.m_nState, "TaskRow m_nState (offset 8)");
    CheckText(row.m_strAccUI, "ACC-9", "TaskRow m_strAccUI (offset 16)");
    CheckText(row.m_strTradeID, "T-77", "TaskRow m_strTradeID (offset 20)");
    Check(row.m_tStart == status.m_tStart && row.m_tStart > 1700000000,
          "TaskRow m_tStart (offset 24): the start of F01");
    CheckText(row.m_strNextQty, "--", "TaskRow place 60");
    CheckInt(row.m_nSentQty, 40, "TaskRow m_nSentQty (offset 64)");
    CheckText(row.m_strProdID, "2330.TW", "TaskRow m_strProdID (offset 68)");
    CheckText(row.m_strTradeText, "host trade text", "TaskRow m_strTradeText (offset 76)");
    Check(StartsWith(row.m_strStatusParam.GetString(),
                     "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=0F1E2D3C-4B5A-6978-8796-"
                     "A5B4C3D2E1F0_#F06=3+,"),
          "TaskRow status parameter string (offset 80): three orders sent");
    CheckInt(row.m_eType, 0, "TaskRow m_eType (offset 84)");
    Check(service.m_log.m_nTaskLines > 0, "task log lines begin with the task id");

    // CString& arguments, start and stop.
    CString strAll;
    CheckInt(pTask->ReleaseOrders(strAll), 0, "ReleaseOrders(CString&) with nothing pending");
    CheckInt(pTask->CancelOrder(strAll), 0, "CancelOrder(CString&) with nothing pending");
    pTask->SetStatusStartStop(0);
    CheckInt(pTask->GetState(), 0, "SetStatusStartStop(0) stops the task");
    pTask->Release();
    pRule->Release();
    Check(!::IsWindow(hPanel), "Release destroys the panel");
    ::DestroyWindow(hHostWnd);
    Check(::FreeLibrary(hPlugin) != FALSE, "FreeLibrary");

    Print(g_nFailures == 0 ? "msvc_test_host: every check held\n" : "msvc_test_host: FAILED\n");
    ::ExitProcess(g_nFailures == 0 ? 0 : 1);
}
