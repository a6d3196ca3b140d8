// The settings panel as the window system sees it: its nine controls, their
// places at 96 and 144 DPI, the font, painting and the colour requests.
#include <cstring>

#include "resources/string_ids.h"
#include "rule_fixture.h"
#include "support/call_slot.h"
#include "support/civil_time.h"

namespace {

// Lower-cases the name so that a test can compare with "button" or "edit" however the system
// spells its classes. The buffer starts zeroed, so a failed call gives an empty string.
std::string ClassOf(HWND hWnd) {
    char sz[64] = {};
    ::GetClassNameA(hWnd, sz, static_cast<int>(sizeof(sz)));
    std::string s(sz);
    // Only the letters A to Z move, independent of the locale: "Button" becomes "button", and
    // digits or other bytes stay as they are.
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// WM_GETFONT answers null for a control that uses the system font. The structure then stays
// zeroed, so a height of 0 means "no font set", which the slot test below relies on.
LOGFONTA FontOf(HWND hWnd) {
    LOGFONTA lf = {};
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(::SendMessageA(hWnd, WM_GETFONT, 0, 0));
    if (hFont != nullptr) ::GetObjectA(hFont, static_cast<int>(sizeof(lf)), &lf);
    return lf;
}

// What one control must look like once the panel stands; the text is looked up by nTextID in the
// plug-in's string table.
struct ControlRow {
    int nID;
    const char* pszClass;
    DWORD dwStyle;    // after creation: the check box has been hidden
    DWORD dwExStyle;  // the bits the panel asks for
    UINT nTextID;     // 0: empty text
};

// The check box has no WS_VISIBLE here because it is hidden after creation. The font and destroy
// tests walk this table too, so a control left out of it escapes them as well.
const ControlRow kControls[] = {
    {4001, "button", WS_CHILD | BS_AUTOCHECKBOX, 0, IDS_CHECK_DIRECT},
    {4004, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_HEADING},
    {4005, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_MARKET_VOL},
    {4002, "edit", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 0},
    {4006, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_LOTS},
    {4007, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_FOLLOW},
    {4003, "edit", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 0},
    {4008, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_PCT_ORDER},
    {4009, "static", WS_CHILD | WS_VISIBLE, 0, IDS_LABEL_NOTE},
};

// The places at 96, 144 and 100 DPI. At 100 DPI the scale is 100/96 in single
// precision, as the panel has always computed it: 120 of its units are 124
// pixels there (125 in double precision).
struct LayoutRow {
    // Each vector holds left, top, width and height in pixels, in the order RectInPanel returns
    // them.
    int nID;
    std::vector<int> arr96;
    std::vector<int> arr144;
    std::vector<int> arr100;
};

const LayoutRow kLayout[] = {
    {4001, {15, 20, 150, 15}, {22, 30, 225, 22}, {15, 20, 156, 15}},
    {4004, {15, 25, 150, 15}, {22, 37, 225, 22}, {15, 26, 156, 15}},
    {4005, {15, 45, 120, 15}, {22, 67, 180, 22}, {15, 47, 124, 15}},
    {4002, {130, 42, 120, 20}, {195, 63, 180, 30}, {135, 44, 124, 20}},
    {4006, {260, 45, 120, 15}, {390, 67, 180, 22}, {270, 47, 124, 15}},
    {4007, {15, 65, 120, 15}, {22, 97, 180, 22}, {15, 68, 124, 15}},
    {4003, {130, 62, 120, 20}, {195, 93, 180, 30}, {135, 65, 124, 20}},
    {4008, {260, 65, 120, 15}, {390, 97, 180, 22}, {270, 68, 124, 15}},
    {4009, {15, 90, 380, 230}, {22, 135, 570, 337}, {15, 94, 395, 230}},
};

}  // namespace

// The fixture has already sized and shown its own panel, so the state straight after creation is
// read from a second rule on the same host window.
TEST_F(RuleTest, PanelIsAHiddenBorderlessChildWithId5000) {
    EXPECT_EQ(::GetParent(m_hPanel), m_hHostWnd);
    EXPECT_EQ(::GetDlgCtrlID(m_hPanel), 5000);
    EXPECT_EQ(ClassOf(m_hPanel), "povwnd");
    EXPECT_EQ(m_pRule->GetPanelWindow()->GetSafeHwnd(), m_hPanel);
    // What GetTradeRule made, before the host showed it.
    ITradeRule* pOther = GetTradeRule(m_hHostWnd, &m_host.m_host, 0xFFFFFFFFu, m_hHostWnd);
    ASSERT_NE(pOther, nullptr);
    HWND hOther = pOther->GetPanelHandle();
    EXPECT_NE(hOther, m_hPanel);
    // WS_CLIPSIBLINGS is masked out because the system may add it to a child. What remains must be
    // WS_CHILD alone, which rules out WS_VISIBLE and a border.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(hOther, GWL_STYLE)) & ~WS_CLIPSIBLINGS, DWORD(WS_CHILD));
    RECT rc = {};
    ::GetClientRect(hOther, &rc);
    EXPECT_EQ(rc.right - rc.left, 0);
    EXPECT_EQ(rc.bottom - rc.top, 0);
    // Releasing the rule must take its panel window along, although the host window, its parent,
    // lives on.
    pOther->Release();
    EXPECT_FALSE(::IsWindow(hOther));
}

// Each control is found by its id; the assertion ends the test at the first one missing, since the
// checks after it need a window.
TEST_F(RuleTest, NineControlsInCreationOrderWithIdsStylesAndTexts) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.nID);
        HWND hControl = Control(row.nID);
        ASSERT_NE(hControl, nullptr);
        EXPECT_EQ(ClassOf(hControl), row.pszClass);
        // The mask keeps the bits that the table speaks for. Its 0xF covers the button kind, which
        // is 3 for BS_AUTOCHECKBOX, and a WS_TABSTOP or WS_BORDER on any control fails the
        // comparison.
        const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hControl, GWL_STYLE));
        // The system may add its own bits (clipping, edit scrolling); ours are exact.
        EXPECT_EQ(dwStyle & (WS_POPUP | WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_TABSTOP | 0xF),
                  row.dwStyle);
        const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongA(hControl, GWL_EXSTYLE));
        EXPECT_EQ(dwExStyle & WS_EX_CLIENTEDGE, row.dwExStyle);
        EXPECT_EQ(Text(row.nID), row.nTextID != 0 ? Res(row.nTextID) : std::string());
    }
}

// IsWindowVisible also wants every parent visible. The edit box being visible shows that the panel
// and host window are, so the check box is hidden by its own style.
TEST_F(RuleTest, CheckBoxIsCreatedCheckedAndHidden) {
    HWND hCheck = Control(4001);
    EXPECT_EQ(::SendMessageA(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(::IsWindowVisible(hCheck));
    EXPECT_TRUE(::IsWindowVisible(Control(4002)));
}

// Returning to 96 shows that each layout starts from the base figures, not from the pixels of the
// last one: 15 becomes 22 at 144 DPI, and scaling that back would give 14.
TEST_F(RuleTest, ControlsStandAtEveryColumnOfTheLayoutTable) {
    for (const LayoutRow& row : kLayout) EXPECT_EQ(RectInPanel(row.nID), row.arr96) << "96 DPI, id " << row.nID;
    EXPECT_EQ(m_pRule->SetDpi(144), 1);
    for (const LayoutRow& row : kLayout) EXPECT_EQ(RectInPanel(row.nID), row.arr144) << "144 DPI, id " << row.nID;
    EXPECT_EQ(m_pRule->SetDpi(100), 1);
    for (const LayoutRow& row : kLayout) EXPECT_EQ(RectInPanel(row.nID), row.arr100) << "100 DPI, id " << row.nID;
    EXPECT_EQ(m_pRule->SetDpi(96), 1);
    for (const LayoutRow& row : kLayout) EXPECT_EQ(RectInPanel(row.nID), row.arr96) << "back at 96, id " << row.nID;
}

// The face name is compared byte for byte. A positive lfHeight is the height of the character
// cell, where a negative one would be that of the characters themselves.
TEST_F(RuleTest, FontIsTheFaceAt15PixelsThenScaledBySetDpi) {
    const char kFace[] = "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9";  // 新細明體, CP950
    for (const ControlRow& row : kControls) {
        const LOGFONTA lf = FontOf(Control(row.nID));
        EXPECT_EQ(lf.lfHeight, 15) << row.nID;
        EXPECT_STREQ(lf.lfFaceName, kFace) << row.nID;
        EXPECT_EQ(lf.lfWeight, 0);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut, 0);
    }
    // The height is 15 * DPI / 96 cut to a whole number: 120 gives 18.75 and so 18, 72 gives 11.25
    // and so 11. The steps go up and down so that a height scaled from the previous one would
    // show.
    struct {
        int nDpi;
        LONG nHeight;
    } const kHeights[] = {{144, 22}, {120, 18}, {192, 30}, {72, 11}, {96, 15}};
    for (const auto& c : kHeights) {
        m_pRule->SetDpi(c.nDpi);
        for (const ControlRow& row : kControls) EXPECT_EQ(FontOf(Control(row.nID)).lfHeight, c.nHeight) << c.nDpi;
    }
}

TEST_F(RuleTest, ExtremeDpiLaysOutWithoutFault) {
    // Zero, negative and the two ends of int: SetDpi must still answer 1 and keep the controls.
    // Where they stand at such a scale is left open. The lowest int is written as a subtraction
    // because the literal 0x80000000 would be unsigned.
    for (int nDpi : {0, -96, 1, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
        EXPECT_EQ(m_pRule->SetDpi(nDpi), 1) << nDpi;
        EXPECT_NE(Control(4002), nullptr);
    }
    // A normal DPI afterwards must give the normal places, so nothing of the extreme scales may
    // stay behind.
    m_pRule->SetDpi(96);
    EXPECT_EQ(RectInPanel(4002), (std::vector<int>{130, 42, 120, 20}));
}

// A control asks its parent for colours by message before it paints; here the test sends those
// requests itself with its own device context. The mode is set to OPAQUE before each one, so that
// a change can only come from the panel's answer.
TEST_F(RuleTest, LabelsAreTransparentOnTheFillAndBoxesKeepTheirColours) {
    HDC hDC = ::GetDC(m_hPanel);
    ASSERT_NE(hDC, nullptr);
    ::SetBkMode(hDC, OPAQUE);
    const LRESULT hLabelBrush = ::SendMessageA(m_hPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                               reinterpret_cast<LPARAM>(Control(4005)));
    // The null brush paints nothing, so the panel's fill shows through behind the label. Stock
    // objects keep one handle, which is why handles can be compared.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(hLabelBrush), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetBkMode(hDC), TRANSPARENT);

    ::SetBkMode(hDC, OPAQUE);
    const LRESULT hEditBrush = ::SendMessageA(m_hPanel, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                                              reinterpret_cast<LPARAM>(Control(4002)));
    EXPECT_NE(reinterpret_cast<HGDIOBJ>(hEditBrush), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetBkMode(hDC), OPAQUE);
    ::ReleaseDC(m_hPanel, hDC);
}

TEST_F(RuleTest, PaintingAsksTheOrderPanelForColour4) {
    m_host.m_panel.SetColor(4, RGB(10, 20, 30));
    ::UpdateWindow(m_hPanel);
    // The update before this has worked off any painting still due, so the count from here on
    // covers just the one repaint forced below.
    const int nBefore = m_host.m_panel.ColorCalls();
    ::InvalidateRect(m_hPanel, nullptr, TRUE);
    ::UpdateWindow(m_hPanel);
    EXPECT_EQ(m_host.m_panel.ColorCalls(), nBefore + 1);
}

// What the panel shows is colour 4 of the order panel, not a neighbour's.
TEST_F(RuleTest, PanelShowsTheOrderPanelsColour4) {
    // The neighbours get colours far from the expected one, so an index off by one shows up in the
    // pixels.
    m_host.m_panel.SetColor(3, RGB(200, 0, 0));
    m_host.m_panel.SetColor(4, RGB(10, 20, 30));
    m_host.m_panel.SetColor(5, RGB(0, 200, 0));
    ::InvalidateRect(m_hPanel, nullptr, TRUE);
    ::UpdateWindow(m_hPanel);
    // The panel is 640 by 480, so all the points tested lie inside it; outside, GetPixel would
    // answer CLR_INVALID.
    HDC hDC = ::GetDC(m_hPanel);
    ASSERT_NE(hDC, nullptr);
    // Points where no control stands (the note, the lowest, ends at 395, 320).
    for (const POINT& pt : {POINT{0, 0}, POINT{400, 330}, POINT{600, 400}})
        EXPECT_EQ(::GetPixel(hDC, pt.x, pt.y), RGB(10, 20, 30)) << pt.x << ", " << pt.y;
    ::ReleaseDC(m_hPanel, hDC);
}

TEST_F(RuleTest, DestroyControlsEmptiesThePanelAndCreateControlsBuildsItAgain) {
    EXPECT_EQ(Dlg()->DestroyControls(), 1);
    for (const ControlRow& row : kControls) EXPECT_EQ(Control(row.nID), nullptr) << row.nID;
    // With no controls the other panel operations find nothing to work on.
    EXPECT_EQ(Dlg()->LayoutControls(), 1);
    EXPECT_EQ(Dlg()->ApplyFont(), 1);
    // The DPI is kept even with no controls to move; those created next are laid out by it.
    EXPECT_EQ(m_pRule->SetDpi(144), 1);
    EXPECT_EQ(Dlg()->CreateControls(), 1);
    EXPECT_EQ(Dlg()->LayoutControls(), 1);
    // At 144 DPI, 130 * 1.5 = 195 and 62 * 1.5 = 93.
    EXPECT_EQ(RectInPanel(4003), (std::vector<int>{195, 93, 180, 30}));
    EXPECT_EQ(::SendMessageA(Control(4001), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Made again while the controls stand: the old windows go first.
    HWND hOld = Control(4002);
    EXPECT_EQ(Dlg()->CreateControls(), 1);
    // Were the old window left, two children would share id 4002 and GetDlgItem could find the
    // wrong one.
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_NE(Control(4002), nullptr);
}

// Done without the fixture, whose SetUp insists on a panel. The rule is released at the end, while
// the host it was given still exists.
TEST(RuleWithoutParent, RuleServesWithoutAPanel) {
    CSimHost host;
    ITradeRule* pRule = GetTradeRule(nullptr, &host.m_host, 0, nullptr);
    ASSERT_NE(pRule, nullptr);
    EXPECT_EQ(pRule->GetPanelHandle(), nullptr);
    EXPECT_EQ(pRule->SetDpi(144), 1);
    IduVovidOvirDlg* pDlg = DlgOf(pRule);
    EXPECT_EQ(pDlg->LayoutControls(), 1);
    EXPECT_EQ(pDlg->ApplyFont(), 1);
    EXPECT_EQ(pDlg->DestroyControls(), 1);
    EXPECT_EQ(pDlg->CreateControls(), 0);  // no window to hold them: none is left half made
    EXPECT_EQ(pDlg->LayoutControls(), 1);
    // Loading settings still answers 1, though there are no boxes to put them in.
    EXPECT_EQ(pDlg->SetParam("_#F00=1.00_#F02=1_#F03=200_#F04=10"), 1);
    EXPECT_EQ(pRule->GetRuleName(), CString("POV"));
    pRule->Release();
}

// The panel side called by the places of its table, as the host calls it:
// each slot does what its place says.
TEST_F(RuleTest, ThePanelInterfaceAnswersByItsSlots) {
    using pov_test::CallSlot;
    // Stands until the test ends, so LocalTime and the text GetParam writes fall under the same
    // guard.
    const pov_test::CZoneGuard zone;
    // This must be the address of the IduVovidOvirDlg part. The start of the whole object belongs
    // to another base, with another table.
    void* pDlg = Dlg();
    EXPECT_EQ(CallSlot<CString>(pDlg, 0), CString("1.00"));  // GetVersion
    EXPECT_EQ(CallSlot<int>(pDlg, 1), 174);                  // GetCapabilities

    const CString strStored = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=x";
    // Emptied first, so the values read below can only have come from the slot call.
    TypeSettings("", "");
    EXPECT_EQ(CallSlot<int>(pDlg, 4, strStored), 1);  // SetParam
    EXPECT_EQ(Text(4002), "200");
    EXPECT_EQ(Text(4003), "10");
    // The same moment as F01 in strStored; with the id "x" for F05, the string must come back
    // unchanged.
    const INT64 tArmed = pov_test::LocalTime(2024, 1, 2, 9, 0, 0);
    EXPECT_EQ(CallSlot<CString>(pDlg, 3, tArmed, CString("x")), strStored);  // GetParam

    EXPECT_EQ(CallSlot<int>(pDlg, 7), 1);  // DestroyControls
    EXPECT_EQ(Control(4002), nullptr);
    EXPECT_EQ(CallSlot<int>(pDlg, 5), 1);  // CreateControls
    ASSERT_NE(Control(4002), nullptr);
    ::MoveWindow(Control(4002), 0, 0, 1, 1, TRUE);
    EXPECT_EQ(CallSlot<int>(pDlg, 6), 1);  // LayoutControls puts it back
    EXPECT_EQ(RectInPanel(4002), (std::vector<int>{130, 42, 120, 20}));
    ::SendMessageA(Control(4002), WM_SETFONT, 0, FALSE);
    EXPECT_EQ(FontOf(Control(4002)).lfHeight, 0);
    EXPECT_EQ(CallSlot<int>(pDlg, 8), 1);  // ApplyFont gives it the panel's font again
    EXPECT_EQ(FontOf(Control(4002)).lfHeight, 15);

    // Attach: the panel then paints with the other host's colours.
    CSimHost other;
    // CallSlot is told only a slot and a return type, so the cast has to pick the interface
    // pointer that the method expects.
    CallSlot<void>(pDlg, 2, m_hHostWnd, static_cast<IdaTradeHost*>(&other.m_host));
    const int nOwnCalls = m_host.m_panel.ColorCalls();
    ::InvalidateRect(m_hPanel, nullptr, TRUE);
    ::UpdateWindow(m_hPanel);
    // The second host starts with no calls, so 1 is exactly this repaint; the fixture's host may
    // have counted some already and is compared with its earlier figure.
    EXPECT_EQ(other.m_panel.ColorCalls(), 1);
    EXPECT_EQ(m_host.m_panel.ColorCalls(), nOwnCalls);
    // The second host dies when this body ends, before TearDown releases the rule, so the
    // fixture's host must be attached again first.
    CallSlot<void>(pDlg, 2, m_hHostWnd, static_cast<IdaTradeHost*>(&m_host.m_host));
}
