// The application's message pre-translation: from the message's target up
// through the parents, each window object of this module is offered the
// message until one consumes it.
#include <string>
#include <vector>

#include "wnd_fixture.h"

namespace {

// This test program's application object, as the plug-in has its CMyApp.
class CTestApp : public CWinApp {};
// AfxGetApp() has to return this very object. It outlives every test, so SetUp and TearDown both
// put its m_pMainWnd back to null.
CTestApp g_app;

// Names of the windows that were offered a message, in the order of the offers. All COfferLogging
// objects write here, so the log is cleared in SetUp and again before each case of a table.
std::vector<std::string> g_arrOffers;

// Logs each offer; consumes the key-downs of one key.
template <class TBase>
class COfferLogging : public TBase {
public:
    COfferLogging(std::string strName, WPARAM nConsumeKey)
        : m_strName(std::move(strName)), m_nConsumeKey(nConsumeKey) {}
    // The offer is logged before the key is compared, so a window that consumes the message is the
    // last name in the log. The base class is not called: a CEdit wrapped here adds no key
    // handling of its own.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        g_arrOffers.push_back(m_strName);
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == m_nConsumeKey;
    }

private:
    std::string m_strName;
    WPARAM m_nConsumeKey;
};

// Nests host, outer, panel, box and foreign child, each the parent of the next, so a walk from the
// box has one known path. m_host is a plain CWnd and never shows up in the log.
class WndPreTranslateTest : public WndTest {
protected:
    void SetUp() override {
        WndTest::SetUp();
        g_arrOffers.clear();
        g_app.m_pMainWnd = nullptr;
        ASSERT_TRUE(m_outer.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &m_host, 1));
        ASSERT_TRUE(m_panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_outer, 5000));
        ASSERT_TRUE(m_box.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62),
                                   &m_panel, 4002));
        // A window of the host inside the panel, with no object of ours.
        m_hForeignChild = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, m_box.m_hWnd, nullptr,
                                          nullptr, nullptr);
        ASSERT_NE(m_hForeignChild, nullptr);
    }
    // m_pMainWnd may point at m_panel, which dies with the fixture while g_app lives on, so it is
    // cleared first. Destroying m_outer takes the windows nested in it along.
    void TearDown() override {
        g_app.m_pMainWnd = nullptr;
        m_outer.DestroyWindow();
        WndTest::TearDown();
    }

    // Only fills in a message; nothing is posted. The virtual-key code of a letter is its
    // upper-case ASCII code, so 'A' can be passed as the key.
    static MSG KeyDown(HWND hWnd, WPARAM nKey) {
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return msg;
    }

    COfferLogging<CWnd> m_outer{"outer", 'C'};
    COfferLogging<CWnd> m_panel{"panel", 'A'};
    COfferLogging<CEdit> m_box{"box", 'B'};
    HWND m_hForeignChild = nullptr;
};

TEST_F(WndPreTranslateTest, AfxGetAppIsTheModulesApplication) { EXPECT_EQ(AfxGetApp(), &g_app); }

TEST_F(WndPreTranslateTest, WalkStopsAtTheFirstWindowThatConsumes) {
    const struct {
        const char* pszCase;
        WPARAM nKey;
        BOOL bConsumed;
        std::vector<std::string> arrOffers;
    } arrCases[] = {
        {"the box itself", 'B', TRUE, {"box"}},
        {"its parent, the panel", 'A', TRUE, {"box", "panel"}},
        {"the outer window", 'C', TRUE, {"box", "panel", "outer"}},
        {"nobody: the host's own window has no object", 'D', FALSE, {"box", "panel", "outer"}},
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(c.pszCase);
        g_arrOffers.clear();
        MSG msg = KeyDown(m_box.m_hWnd, c.nKey);
        EXPECT_EQ(AfxGetApp()->PreTranslateMessage(&msg), c.bConsumed);
        EXPECT_EQ(g_arrOffers, c.arrOffers);
    }
}

// The walk starts at a handle without an object and goes on to its parent, the box. The box
// consumes only 'B', so 'A' ends at the panel.
TEST_F(WndPreTranslateTest, WindowsWithoutObjectsArePassedOver) {
    MSG msg = KeyDown(m_hForeignChild, 'A');
    EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&msg));
    EXPECT_EQ(g_arrOffers, (std::vector<std::string>{"box", "panel"}));
}

// Three messages without a window object to offer them to: a popup that has no parent, a thread
// message with a null window, and a null message pointer.
TEST_F(WndPreTranslateTest, MessagesOutsideOurWindowsReachNobody) {
    HWND hOther = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    MSG msg = KeyDown(hOther, 'A');
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(&msg));
    MSG thread = KeyDown(nullptr, 'A');
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(&thread));
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(nullptr));
    EXPECT_TRUE(g_arrOffers.empty());
    DestroyWindow(hOther);
}

// The main window is still offered the message, but nothing above it is. 'C' would be consumed by
// outer, which the walk no longer reaches, so the answer is FALSE.
TEST_F(WndPreTranslateTest, WalkEndsAtTheMainWindow) {
    g_app.m_pMainWnd = &m_panel;
    MSG msg = KeyDown(m_box.m_hWnd, 'C');
    EXPECT_FALSE(AfxGetApp()->PreTranslateMessage(&msg));
    EXPECT_EQ(g_arrOffers, (std::vector<std::string>{"box", "panel"}));
}

// Calls the walk directly, with null for the window to stop at. 'A' is the panel's key, but only
// its key-down is consumed, so the key-up passes the panel and reaches outer.
TEST_F(WndPreTranslateTest, OtherMessagesAreOfferedToo) {
    MSG msg = KeyDown(m_box.m_hWnd, 'A');
    msg.message = WM_KEYUP;
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(nullptr, &msg));
    EXPECT_EQ(g_arrOffers, (std::vector<std::string>{"box", "panel", "outer"}));
}

}  // namespace
