// Keys typed into the panel, offered through the exported ReceiveMsg as the
// host offers every message: the number boxes' key table, Tab between them,
// and which targets the plug-in looks at at all.
#include "rule_fixture.h"

namespace {

struct KeyCase {
    const char* pszText;  // the box's text before the key
    UINT nKey;
    int nConsumed;
};

const KeyCase kKeys[] = {
    // Digits, keypad digits, the input method's key, erasing: admitted.
    {"", '0', 0},
    {"12", '9', 0},
    {"", 0x60, 0},
    {"", 0x69, 0},
    {"1", 229, 0},
    {"1", 8, 0},
    {"1", 46, 0},
    // One minus and one full stop, from either key; wherever the caret stands.
    {"3", 189, 0},
    {"3", 109, 0},
    {"-3", 189, 1},
    {"-3", 109, 1},
    {"3-", 189, 1},
    {"1", 190, 0},
    {"1", 110, 0},
    {"1.5", 190, 1},
    {"1.5", 110, 1},
    {".", 110, 1},
    // Nine characters: no more, but erasing and moving the caret still pass.
    {"123456789", '0', 1},
    {"123456789", 0x60, 1},
    {"123456789", 229, 1},
    {"12345678", '0', 0},
    {"123456789", 8, 0},
    {"123456789", 46, 0},
    {"123456789", 35, 0},
    {"123456789", 36, 0},
    {"123456789", 37, 0},
    {"123456789", 38, 0},
    {"123456789", 39, 0},
    {"123456789", 40, 0},
    {"1234567890", 37, 0},
    {"1234567890", 46, 0},
    // Letters (Control+V is the key V), blanks, Enter and the rest are swallowed.
    {"", 'A', 1},
    {"", 'V', 1},
    {"", 'Z', 1},
    {"", ' ', 1},
    {"", 13, 1},
    {"", 187, 1},
    {"", 0x6B, 1},
    {"", 34, 1},
    {"", 41, 1},
    {"", 0x6A, 1},
    {"", 0x6F, 1},
    {"", 0x70, 1},
};

}  // namespace

TEST_F(RuleTest, NumberBoxesAdmitOnlyTheKeysOfANumber) {
    for (int nBox : {4002, 4003}) {
        for (const KeyCase& c : kKeys) {
            SetText(nBox, c.pszText);
            ::SetFocus(Control(nBox));
            ASSERT_EQ(::GetFocus(), Control(nBox));
            EXPECT_EQ(KeyDown(Control(nBox), c.nKey), c.nConsumed)
                << "box " << nBox << " holding \"" << c.pszText << "\", key " << c.nKey;
            // The filter decides; it never edits the box.
            EXPECT_EQ(Text(nBox), c.pszText);
        }
    }
}

TEST_F(RuleTest, TheFilterFollowsTheFocusNotTheTarget) {
    // A key aimed at the panel while box 4003 (holding 1.5) has the focus is
    // judged for 4003.
    SetText(4003, "1.5");
    ::SetFocus(Control(4003));
    EXPECT_EQ(KeyDown(m_hPanel, 190), 1);
    EXPECT_EQ(KeyDown(m_hPanel, '7'), 0);
    // Focus outside the boxes: keys pass (all but Tab, which finds no control).
    ::SetFocus(m_hHostWnd);
    EXPECT_EQ(KeyDown(m_hPanel, 'A'), 0);
    EXPECT_EQ(KeyDown(m_hPanel, VK_TAB), 0);
}

TEST_F(RuleTest, TabAlternatesBetweenTheBoxesAndSkipsADisabledOne) {
    ::SetFocus(Control(4002));
    EXPECT_EQ(KeyDown(Control(4002), VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), Control(4003));
    EXPECT_EQ(KeyDown(Control(4003), VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), Control(4002));

    // Tab is not a number key: nine characters do not hold it back.
    SetText(4002, "123456789");
    EXPECT_EQ(KeyDown(Control(4002), VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), Control(4003));

    ::EnableWindow(Control(4003), FALSE);
    ::SetFocus(Control(4002));
    EXPECT_EQ(KeyDown(Control(4002), VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), Control(4002));

    // Focus on a label (it is in the control list): Tab goes to the next box.
    ::EnableWindow(Control(4003), TRUE);
    ::SetFocus(Control(4007));
    EXPECT_EQ(KeyDown(Control(4007), VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), Control(4003));
}

TEST_F(RuleTest, ReceiveMsgLooksOnlyAtKeyDownsForThePluginsWindows) {
    EXPECT_EQ(ReceiveMsg(nullptr), 0);
    ::SetFocus(Control(4002));

    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    // No target window.
    EXPECT_EQ(ReceiveMsg(&msg), 0);
    // A window outside the plug-in, with no plug-in window above it.
    HWND hForeign = CreateHostWindow();
    ASSERT_NE(hForeign, nullptr);
    EXPECT_EQ(KeyDown(hForeign, 'A'), 0);
    // The host window above the panel is not the plug-in's either.
    EXPECT_EQ(KeyDown(m_hHostWnd, 'A'), 0);
    ::DestroyWindow(hForeign);
    // A child of the panel: the panel's filter decides.
    ::SetFocus(Control(4002));
    EXPECT_EQ(KeyDown(Control(4002), 'A'), 1);
    EXPECT_EQ(KeyDown(Control(4002), '1'), 0);
    // A window the plug-in did not make, inside the panel, reaches the filter too.
    HWND hInner =
        ::CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 500, 0, 10, 10, m_hPanel, nullptr, nullptr, nullptr);
    ASSERT_NE(hInner, nullptr);
    EXPECT_EQ(KeyDown(hInner, 'A'), 1);
    ::DestroyWindow(hInner);
    // Only key-downs are examined.
    msg.hwnd = Control(4002);
    for (UINT nMessage : {UINT(WM_CHAR), UINT(WM_KEYUP), UINT(WM_SYSKEYDOWN)}) {
        msg.message = nMessage;
        EXPECT_EQ(ReceiveMsg(&msg), 0) << nMessage;
    }
}

TEST_F(RuleTest, APanelWithoutItsBoxesSwallowsEveryKey) {
    ::SetFocus(Control(4002));
    Dlg()->DestroyControls();
    ::SetFocus(m_hPanel);
    EXPECT_EQ(KeyDown(m_hPanel, '1'), 1);
    EXPECT_EQ(KeyDown(m_hPanel, VK_TAB), 1);
}

TEST(ReceiveMsgWithoutRule, ConsumesNothing) {
    HWND hWnd = CreateHostWindow();
    ASSERT_NE(hWnd, nullptr);
    ::SetFocus(hWnd);
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    EXPECT_EQ(ReceiveMsg(&msg), 0);
    ::DestroyWindow(hWnd);
}
