// The panel's nine controls: built when the window is created, destroyed
// with it. The labels and boxes are plain controls; the check box is made
// checked and then hidden (direct sending is not offered to the user).
#include <new>

#include "plugin/host_boundary.h"
#include "resources/string_ids.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

namespace {

constexpr DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
constexpr DWORD LABEL_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD EDIT_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD EDIT_EX_STYLE = WS_EX_CLIENTEDGE;
constexpr int LABEL_COUNT = 6;
constexpr int EDIT_COUNT = 2;

}  // namespace

int CduVovidOvir_Pelk_POV::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The order is fixed: the controls are created with empty rectangles, so layout has to follow
    // creation, and the font must exist before its handle is sent to them. Height 15 fits the 96
    // DPI the rule starts with.
    CreatePanelFont(15);
    DoCreateControls();
    DoLayoutControls();
    DoApplyFont();
    // The window stands even without its controls.
    return CWnd::OnCreate(lpCreateStruct);
}

void CduVovidOvir_Pelk_POV::OnDestroy() {
    // Destroys the control windows only; the C++ objects behind them stay allocated until
    // DeleteControlObjects.
    DoDestroyControls();
    CWnd::OnDestroy();
}

int CduVovidOvir_Pelk_POV::CreateControls() {
    return RunHostCall<HostCall::DlgCreateControls>(0, [&] { return DoCreateControls(); });
}

// Returns 1 when all the controls stand and 0 when any is missing. It may be called again: the old
// windows go first, then the objects that wrapped them.
int CduVovidOvir_Pelk_POV::DoCreateControls() {
    DoDestroyControls();
    // The ids are listed before any window exists, so that the rollback below can find whatever
    // was made before a failure.
    for (UINT nID : g_arrPanelControlIds) m_arrControlID.Add(nID);

    // A new set of objects; the previous set has no windows left and goes.
    DeleteControlObjects();
    // The single check box is an array too, because DeleteControlObjects frees all three with
    // delete[].
    m_pCheck = new (std::nothrow) CButton[1];
    m_pLabels = new (std::nothrow) CStatic[LABEL_COUNT];
    m_pEdits = new (std::nothrow) CEdit[EDIT_COUNT];
    bool bMade = m_pCheck != nullptr && m_pLabels != nullptr && m_pEdits != nullptr;

    const CRect rcNone(0, 0, 0, 0);
    const CString strEditClass = bMade ? LoadRes(IDS_EDIT_CLASS) : CString();
    auto label = [&](int nIndex, UINT nTextID, UINT nID) {
        return bMade && m_pLabels[nIndex].Create(LoadRes(nTextID), LABEL_STYLE, rcNone, this, nID) != FALSE;
    };
    auto edit = [&](int nIndex, UINT nID) {
        return bMade &&
               m_pEdits[nIndex].CreateEx(EDIT_EX_STYLE, strEditClass, "", EDIT_STYLE, rcNone, this, nID) != FALSE;
    };

    if (bMade) {
        bMade = m_pCheck[0].Create(LoadRes(IDS_CHECK_DIRECT), CHECK_STYLE, rcNone, this, IDC_CHECK_DIRECT) != FALSE;
        if (bMade) {
            m_pCheck[0].SetCheck(BST_CHECKED);
            m_pCheck[0].ShowWindow(SW_HIDE);
        }
    }
    // Each step runs only if the ones before it succeeded, so the first failure stops creation. If
    // edit(0) fails, for example, the check box and two labels exist and nothing after them is
    // tried.
    bMade = bMade && label(0, IDS_LABEL_HEADING, IDC_LABEL_HEADING);
    bMade = bMade && label(1, IDS_LABEL_MARKET_VOL, IDC_LABEL_MARKET_VOL);
    bMade = bMade && edit(0, IDC_EDIT_STEP);
    bMade = bMade && label(2, IDS_LABEL_LOTS, IDC_LABEL_LOTS);
    bMade = bMade && label(3, IDS_LABEL_FOLLOW, IDC_LABEL_FOLLOW);
    bMade = bMade && edit(1, IDC_EDIT_PERCENT);
    bMade = bMade && label(4, IDS_LABEL_PCT_ORDER, IDC_LABEL_PCT_ORDER);
    bMade = bMade && label(5, IDS_LABEL_NOTE, IDC_LABEL_NOTE);

    if (!bMade) {
        // Removes the partial set and empties the id list. The objects stay allocated but have no
        // window, which DoLayoutControls checks for before moving them.
        DoDestroyControls();
        return 0;
    }
    return 1;
}

int CduVovidOvir_Pelk_POV::DestroyControls() {
    return RunHostCall<HostCall::DlgDestroyControls>(1, [&] { return DoDestroyControls(); });
}

int CduVovidOvir_Pelk_POV::DoDestroyControls() {
    // Ids whose window was never made or is already gone are skipped. The list is emptied only
    // after the loop, so a second call finds nothing to do.
    for (INT_PTR i = 0; i < m_arrControlID.GetSize(); ++i) {
        CWnd* pControl = GetDlgItem(static_cast<int>(m_arrControlID[i]));
        if (pControl != nullptr) pControl->DestroyWindow();
    }
    m_arrControlID.RemoveAll();
    return 1;
}
