// The rule object: construction and release, identity, host attachment and
// window access.
#include "rule/pov_rule.h"

#include "params/param_string.h"
#include "params/rule_utility.h"
#include "plugin/host_boundary.h"
#include "resources/string_ids.h"

namespace {
// MakeTaskCenter gives this id to each task it builds, whether from the panel or from a stored
// parameter text.
const char* const RULE_ID = "65FACE81-9749-4B11-8862-069997195D13";
// Bits 0x10 and 0x40 stay clear: no composite futures or options orders.
constexpr int RULE_CAPABILITIES = 0xAE;
}  // namespace

// The control pointers start null because layout and deletion may run before any control is made;
// both test for or tolerate null. The host pointers stay null until Attach.
CduVovidOvir_Pelk_POV::CduVovidOvir_Pelk_POV() noexcept
    : m_hWndOwner(nullptr),
      m_pOrderPanel(nullptr),
      m_pTradeService(nullptr),
      m_pCheck(nullptr),
      m_pLabels(nullptr),
      m_pEdits(nullptr),
      m_nDpi(96) {}

CduVovidOvir_Pelk_POV::~CduVovidOvir_Pelk_POV() {
    // Release has normally freed the controls already.
    DeleteControlObjects();
    m_arrControlID.RemoveAll();
    m_font.DeleteObject();
}

CString CduVovidOvir_Pelk_POV::GetVersion() {
    return RunHostCall<HostCall::DlgGetVersion>(CString(), [] { return CString(PARAM_VERSION_TEXT); });
}

// MakeTaskCenter tests this value too: 0xAE & 0x10 and 0xAE & 0x40 are both 0, so it refuses both
// composite order types.
int CduVovidOvir_Pelk_POV::GetCapabilities() {
    return RunHostCall<HostCall::DlgGetCapabilities>(0, [] { return RULE_CAPABILITIES; });
}

void CduVovidOvir_Pelk_POV::Attach(HWND hOwner, IdaTradeHost* pHost) {
    RunHostCall<HostCall::DlgAttach>([&] { DoAttach(hOwner, pHost); });
}

// The owner window is stored even without a host, while the two host pointers then keep their
// earlier values. Without a trade service WriteLog is silent and CheckParam accepts no text as a
// number.
void CduVovidOvir_Pelk_POV::DoAttach(HWND hOwner, IdaTradeHost* pHost) {
    m_hWndOwner = hOwner;
    if (pHost == nullptr) return;
    m_pOrderPanel = pHost->GetOrderPanel();
    m_pTradeService = pHost->GetTradeService();
}

CString CduVovidOvir_Pelk_POV::GetRuleId() {
    return RunHostCall<HostCall::RuleGetRuleId>(CString(), [] { return CString(RULE_ID); });
}

// Null until the panel window has been created.
HWND CduVovidOvir_Pelk_POV::GetPanelHandle() {
    return RunHostCall<HostCall::RuleGetPanelHandle>(static_cast<HWND>(nullptr), [&] { return GetSafeHwnd(); });
}

CWnd* CduVovidOvir_Pelk_POV::GetPanelWindow() {
    return RunHostCall<HostCall::RuleGetPanelWindow>(static_cast<CWnd*>(this), [&] { return this; });
}

CString CduVovidOvir_Pelk_POV::GetRuleName() {
    return RunHostCall<HostCall::RuleGetRuleName>(CString(), [] { return LoadRes(IDS_RULE_NAME); });
}

void CduVovidOvir_Pelk_POV::ReservedOp9(int, int, int) {
    RunHostCall<HostCall::RuleReservedOp9>([] {});
}

void CduVovidOvir_Pelk_POV::ReservedOp10(int) {
    RunHostCall<HostCall::RuleReservedOp10>([] {});
}

int CduVovidOvir_Pelk_POV::StripTaskStatus(const CString& strParam, CString* pOut) {
    return RunHostCall<HostCall::RuleStripTaskStatus>(0, [&] { return DoStripTaskStatus(strParam, pOut); });
}

// Returns 1 and writes *pOut only when strParam holds at least one status item. Otherwise it
// returns 0 and leaves *pOut as it was, so the caller must look at the result first.
int CduVovidOvir_Pelk_POV::DoStripTaskStatus(const CString& strParam, CString* pOut) {
    if (pOut == nullptr) return 0;
    CStringArray arrItems;
    RuleUtility().ParseStatusItems(strParam, arrItems);
    if (arrItems.GetSize() == 0) return 0;
    *pOut = ParamAheadOfStatus(strParam);
    return 1;
}

void CduVovidOvir_Pelk_POV::Release() {
    RunHostCall<HostCall::RuleRelease>([&] { DoRelease(); });
}

// The control objects go first; a CWnd that still has its window destroys it in its destructor.
// DestroyWindow then runs OnDestroy, which finds no control left and just clears the ids. Deleting
// the rule comes last, so it must have been made with new, and nothing may touch a member
// afterwards.
void CduVovidOvir_Pelk_POV::DoRelease() {
    DeleteControlObjects();
    // WM_DESTROY empties the control ids; no control window is left by now.
    if (GetSafeHwnd() != nullptr) DestroyWindow();
    delete this;
}

// Each pointer is nulled after its delete, so the calls from DoCreateControls, DoRelease and the
// destructor can follow one another without freeing anything twice.
void CduVovidOvir_Pelk_POV::DeleteControlObjects() noexcept {
    delete[] m_pCheck;
    m_pCheck = nullptr;
    delete[] m_pLabels;
    m_pLabels = nullptr;
    delete[] m_pEdits;
    m_pEdits = nullptr;
}

// The text is dropped silently when there is no trade service or it has no log, so callers need
// not check first.
void CduVovidOvir_Pelk_POV::WriteLog(const CString& strText) const {
    if (m_pTradeService == nullptr) return;
    IdaTradeLog* pLog = m_pTradeService->GetLog();
    if (pLog != nullptr) pLog->Write(1, strText);
}

void CduVovidOvir_Pelk_POV::ShowError(const CString& strText) const { RuleUtility().ShowError(m_hWndOwner, strText); }

// A missing control gives an empty text, the same as an empty box, so CheckParam reports both as a
// field left empty.
CString CduVovidOvir_Pelk_POV::ControlText(UINT nID) const {
    CString strText;
    CWnd* pControl = GetDlgItem(static_cast<int>(nID));
    if (pControl != nullptr) pControl->GetWindowText(strText);
    return strText;
}
