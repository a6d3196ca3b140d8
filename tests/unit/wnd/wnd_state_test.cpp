// The state a window keeps: focus, enabled, visible, position, text, check
// state, font.
#include <cstring>

#include "wnd_fixture.h"

namespace {

// Two edit boxes on one panel: the focus can move between siblings, and hiding or measuring the
// panel shows what a child takes from its parent. The box windows are destroyed together with the
// panel.
class WndStateTest : public WndTest {
protected:
    void SetUp() override {
        WndTest::SetUp();
        ASSERT_TRUE(m_panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
        ASSERT_TRUE(m_box1.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62),
                                    &m_panel, 4002));
        ASSERT_TRUE(m_box2.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 62, 250, 82),
                                    &m_panel, 4003));
    }
    void TearDown() override {
        m_panel.DestroyWindow();
        WndTest::TearDown();
    }

    CWnd m_panel;
    CEdit m_box1, m_box2;
};

TEST_F(WndStateTest, FocusMovesAndGetFocusGivesTheWindowObject) {
    m_box1.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &m_box1);
    EXPECT_EQ(m_box2.SetFocus(), &m_box1);  // SetFocus returns the window that had it
    EXPECT_EQ(::GetFocus(), m_box2.m_hWnd);
    // Setting the focus where it already is returns the window itself, as the one that had it
    // before.
    EXPECT_EQ(m_box2.SetFocus(), &m_box2);
    EXPECT_EQ(CWnd::GetFocus(), &m_box2);
}

TEST_F(WndStateTest, DisabledWindowsCannotHaveTheFocus) {
    m_box1.SetFocus();
    // EnableWindow answers whether the window was disabled before, not whether the call worked, so
    // the first call gives FALSE and the repeated one TRUE.
    EXPECT_FALSE(m_box2.EnableWindow(FALSE));  // was enabled
    EXPECT_FALSE(m_box2.IsWindowEnabled());
    EXPECT_TRUE(m_box2.EnableWindow(FALSE));  // was disabled
    // Null is the sign of the refusal: had the focus moved, the call would have returned &m_box1,
    // its holder until then.
    EXPECT_EQ(m_box2.SetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &m_box1);  // refused: the focus stays

    EXPECT_FALSE(m_box1.EnableWindow(FALSE));
    EXPECT_EQ(CWnd::GetFocus(), nullptr);  // disabling the focus takes it away

    EXPECT_TRUE(m_box2.EnableWindow(TRUE));
    EXPECT_TRUE(m_box2.IsWindowEnabled());
    m_box2.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &m_box2);
}

TEST_F(WndStateTest, HidingTakesVisibilityAndFocusAway) {
    EXPECT_TRUE(m_box1.IsWindowVisible());
    // The box needs the focus before it is hidden, or the check on the panel below would have
    // nothing to show.
    m_box1.SetFocus();
    EXPECT_TRUE(m_box1.ShowWindow(SW_HIDE));   // was visible
    EXPECT_FALSE(m_box1.ShowWindow(SW_HIDE));  // was hidden already
    EXPECT_FALSE(m_box1.IsWindowVisible());
    EXPECT_EQ(m_box1.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(CWnd::GetFocus(), &m_panel);  // a hidden child gives the focus to its parent

    // A child of a hidden window is not visible, whatever its own style says.
    m_panel.ShowWindow(SW_HIDE);
    // The style bit belongs to the window alone, while IsWindowVisible also looks at the parents.
    // That is why box2 becomes visible again with the panel, without a ShowWindow of its own.
    EXPECT_NE(m_box2.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_FALSE(m_box2.IsWindowVisible());
    // ShowWindow returns the earlier visibility, so FALSE here means that the panel was hidden,
    // not that showing it failed.
    EXPECT_FALSE(m_panel.ShowWindow(SW_SHOW));
    EXPECT_TRUE(m_box2.IsWindowVisible());
}

TEST_F(WndStateTest, MoveWindowPlacesTheWindowInItsParent) {
    // MoveWindow takes coordinates in the parent's client area, GetWindowRect gives screen
    // coordinates. The panel has no border or caption, so its window corner is also its client
    // corner and a plain subtraction compares the two.
    CRect rcPanel;
    m_panel.GetWindowRect(&rcPanel);
    const struct {
        int x, y, cx, cy;
        int nWidth, nHeight;  // as the window ends up
    } arrMoves[] = {
        {195, 63, 180, 30, 180, 30}, {0, 0, 0, 0, 0, 0}, {22, 135, 570, 337, 570, 337}, {5, 5, -10, -1, 0, 0}};
    // The third move makes the box larger than the 400 by 300 panel, and it keeps its full size.
    // In the last one the negative sizes -10 and -1 end up as 0, while the position 5,5 still
    // counts.
    for (const auto& m : arrMoves) {
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y << "," << m.cx << "," << m.cy);
        m_box1.MoveWindow(m.x, m.y, m.cx, m.cy, TRUE);
        CRect rc;
        m_box1.GetWindowRect(&rc);
        EXPECT_EQ(rc.left - rcPanel.left, m.x);
        EXPECT_EQ(rc.top - rcPanel.top, m.y);
        EXPECT_EQ(rc.Width(), m.nWidth);
        EXPECT_EQ(rc.Height(), m.nHeight);
    }
}

TEST_F(WndStateTest, TextIsKeptAndReadBackAsBytes) {
    // A text of 300 characters, longer than a 256-byte buffer would hold. The string must outlive
    // arrTexts, which keeps only a pointer into it.
    const std::string strLong(300, '7');
    const char* const arrTexts[] = {"", "12345", "-3.5", kTextMessage, strLong.c_str()};
    for (const char* pszText : arrTexts) {
        SCOPED_TRACE(pszText);
        m_box1.SetWindowText(pszText);
        // Starts with other content, so that reading back the empty text proves the string is
        // really overwritten.
        CString str("stale");
        m_box1.GetWindowText(str);
        EXPECT_STREQ(str, pszText);
        // The length counts bytes, not characters: kTextMessage is two characters but gives 4.
        EXPECT_EQ(m_box1.GetWindowTextLength(), static_cast<int>(std::strlen(pszText)));
    }
    // A buffer too small keeps the start, terminated.
    m_box1.SetWindowText("123456789");
    char szBuf[5] = "xxxx";
    // Of the 5 bytes one goes to the terminator, so 4 characters are copied, and the return value
    // leaves the terminator out.
    EXPECT_EQ(m_box1.GetWindowText(szBuf, sizeof(szBuf)), 4);
    EXPECT_STREQ(szBuf, "1234");

    CStatic label;
    // Here the text comes in through Create instead of SetWindowText, and must be kept byte for
    // byte as well.
    ASSERT_TRUE(label.Create(kTextMessage, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_panel, 4004));
    CString strLabel;
    label.GetWindowText(strLabel);
    EXPECT_STREQ(strLabel, kTextMessage);
}

TEST_F(WndStateTest, CheckBoxKeepsItsCheckStateWhenHidden) {
    const struct {
        DWORD dwType;
        int nSet;
        int nGot;
    } arrCases[] = {
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED}, {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_CHECKBOX, BST_CHECKED, BST_CHECKED},     {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},  // a push button has no check state
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.dwType << " set " << c.nSet);
        CButton button;
        ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE | c.dwType, CRect(15, 20, 165, 35), &m_panel, 4001));
        EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
        button.SetCheck(c.nSet);
        // Hidden after the check is set and before it is read, so the reading shows that hiding
        // does not reset it.
        button.ShowWindow(SW_HIDE);
        EXPECT_EQ(button.GetCheck(), c.nGot);
        EXPECT_FALSE(button.IsWindowVisible());
        // Hiding removed WS_VISIBLE and nothing else: what is left is WS_CHILD and the button
        // type. The check state does not appear in the style.
        EXPECT_EQ(button.GetStyle(), static_cast<DWORD>(WS_CHILD) | c.dwType);
    }
}

// A positive height asks for the height of the character cell; a negative one would mean the
// character height. The fields not set here stay zero, among them the width, which lets the system
// choose it.
LOGFONT PanelLogFont(LONG nHeight) {
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_DONTCARE;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The count of 9 is the 8 bytes of the name and its terminator.
    std::memcpy(lf.lfFaceName, "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9", 9);  // "新細明體" in CP950
    return lf;
}

TEST_F(WndStateTest, FontsComeFromALogFontAndControlsKeepThem) {
    CFont font;
    LOGFONT lf = PanelLogFont(15);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_FALSE(font.CreateFontIndirect(&lf));  // one font per object: the first stays
    LOGFONT got{};
    EXPECT_EQ(font.GetLogFont(&got), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(got.lfHeight, 15);
    EXPECT_EQ(got.lfWidth, 0);
    EXPECT_EQ(got.lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(got.lfFaceName, lf.lfFaceName);

    CStatic label;
    ASSERT_TRUE(label.Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_panel, 4004));
    EXPECT_EQ(label.SendMessage(WM_GETFONT), 0);  // the system font until told otherwise
    const CWnd* arrControls[] = {&label, &m_box1};
    for (const CWnd* pCtl : arrControls) {
        ::SendMessageA(pCtl->m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
        // The control gives back the very handle it was sent, so handles can be compared directly.
        EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(pCtl->m_hWnd, WM_GETFONT, 0, 0)), static_cast<HFONT>(font));
    }
    // The same through the SetFont method instead of a raw message.
    m_box2.SetFont(&font);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_box2.SendMessage(WM_GETFONT)), static_cast<HFONT>(font));
    // A window of the default class keeps no font: the default procedure ignores WM_SETFONT.
    m_panel.SetFont(&font);
    EXPECT_EQ(m_panel.SendMessage(WM_GETFONT), 0);

    // A font at another DPI replaces the old one.
    EXPECT_TRUE(font.DeleteObject());
    // DeleteObject also empties the CFont, so the second call finds nothing to delete and gives
    // FALSE.
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_FALSE(font.DeleteObject());
    lf = PanelLogFont(22);
    // Succeeds, unlike the second CreateFontIndirect at the start of the test, because the object
    // was emptied first.
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(font.GetLogFont(&got), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(got.lfHeight, 22);
}

}  // namespace
