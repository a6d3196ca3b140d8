// The message box watcher: every box is recorded with its bytes, owner and
// type, and answered with the chosen button without blocking.
#include "sim/msgbox/message_box_watcher.h"
#include "wnd_fixture.h"

namespace {

class MessageBoxWatcherTest : public WndTest {};

TEST_F(MessageBoxWatcherTest, RecordsTextCaptionOwnerAndTypeAndAnswers) {
    CMessageBoxWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    CMessageBoxWatcher second;
    EXPECT_FALSE(second.IsWatching());  // one at a time

    CWnd panel;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
    // A CP950 text with line breaks and a Big5 trail byte 0x5C ("\"), as the panel's note has.
    const std::string strText = std::string(kTextMessage) + "\r\n\xa5\x5c 200*10%=20";
    const struct {
        HWND hOwner;
        UINT nType;
        int nAnswer;
        UINT nSeenType;
    } arrCases[] = {
        {m_host.m_hWnd, MB_OK | MB_ICONERROR | MB_SETFOREGROUND, IDOK, MB_OK | MB_ICONERROR},
        {panel.m_hWnd, MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, MB_OKCANCEL | MB_ICONQUESTION},
        {m_host.m_hWnd, MB_YESNO, IDNO, MB_YESNO},
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.nType);
        watcher.Clear();
        watcher.SetAnswer(c.nAnswer);
        EXPECT_EQ(MessageBoxA(c.hOwner, strText.c_str(), kTextMessage, c.nType), c.nAnswer);
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        const MessageBoxCapture& box = watcher.Boxes()[0];
        EXPECT_EQ(box.strText, strText);
        EXPECT_EQ(box.strCaption, kTextMessage);
        EXPECT_EQ(box.hOwner, m_host.m_hWnd);  // the owner's top-level window
        EXPECT_EQ(box.nType, c.nSeenType);
    }
}

TEST_F(MessageBoxWatcherTest, AnswerFunctionChoosesPerBoxInOrder) {
    CMessageBoxWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    int nSeen = 0;
    watcher.SetAnswerFunction([&nSeen](const MessageBoxCapture& box) {
        ++nSeen;
        return box.strText == "second" ? IDCANCEL : IDOK;
    });
    EXPECT_EQ(MessageBoxA(m_host.m_hWnd, "first", "c", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBoxA(m_host.m_hWnd, "second", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "", "", MB_OK), IDOK);
    EXPECT_EQ(nSeen, 3);
    ASSERT_EQ(watcher.Boxes().size(), 3u);
    EXPECT_EQ(watcher.Boxes()[0].strText, "first");
    EXPECT_EQ(watcher.Boxes()[1].strText, "second");
    EXPECT_EQ(watcher.Boxes()[2].strText, "");
    EXPECT_EQ(watcher.Boxes()[2].hOwner, nullptr);
}

// A modal box disables its owner's top-level window while it is up, and
// when it closes the activated top-level window has the focus: the control
// that had it before does not get it back.
TEST_F(MessageBoxWatcherTest, BoxDisablesTheOwnerAndLeavesTheFocusOnTheTopLevelWindow) {
    CWnd panel;
    CEdit box;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
    ASSERT_TRUE(
        box.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62), &panel, 4002));
    CMessageBoxWatcher watcher;
    ASSERT_TRUE(watcher.IsWatching());
    const HWND arrOwners[] = {m_host.m_hWnd, panel.m_hWnd, box.m_hWnd, nullptr};
    for (HWND hOwner : arrOwners) {
        SCOPED_TRACE(testing::Message() << "owner " << hOwner);
        BOOL bHostEnabledDuring = TRUE;
        watcher.SetAnswerFunction([&](const MessageBoxCapture&) {
            bHostEnabledDuring = m_host.IsWindowEnabled();
            return IDOK;
        });
        box.SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), &box);
        EXPECT_EQ(MessageBoxA(hOwner, "t", "c", MB_OK | MB_ICONERROR), IDOK);
        EXPECT_EQ(bHostEnabledDuring, hOwner == nullptr ? TRUE : FALSE);
        EXPECT_TRUE(m_host.IsWindowEnabled());
        EXPECT_EQ(CWnd::GetFocus(), &m_host);
    }
}

}  // namespace
