// Creating and destroying windows: children with ids and styles, the
// messages and their order, the permanent handle map, failures.
#include <cstring>
#include <stdexcept>

#include "wnd_fixture.h"

namespace {

// Creates, looks up and destroys CWnd objects under the fixture's m_host and checks that m_hWnd,
// the permanent handle map and the system's own answers agree. Create or Attach binds an object to
// a window; destruction or Detach lets it go, so a test copies the handle first if it asks about
// it later. Small subclasses override one handler each to refuse a creation, count an end or throw
// from a paint. ClassOf reads at most 63 characters and gives an empty string if the call fails.
std::string ClassOf(HWND hWnd) {
    char szClass[64] = {};
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

TEST_F(WndTest, DefaultClassChildHasIdStyleParentAndRectangle) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &m_host, 5000));
    EXPECT_EQ(child.GetDlgCtrlID(), 5000);
    EXPECT_EQ(child.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(child.GetExStyle(), 0u);
    EXPECT_EQ(::GetParent(child.m_hWnd), m_host.m_hWnd);
    EXPECT_EQ(child.GetParent(), &m_host);
    EXPECT_STRCASEEQ(ClassOf(child.m_hWnd).c_str(), POV_WND_CLASS_NAME);
    CRect rcClient;
    child.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), 100);
    EXPECT_EQ(rcClient.Height(), 50);
    CRect rcHost, rcChild;
    m_host.GetWindowRect(&rcHost);
    child.GetWindowRect(&rcChild);
    // Create takes its rectangle relative to the parent's client area, while GetWindowRect answers
    // in screen coordinates; the differences come to 10 and 20 only if the host's client area
    // starts at its window's corner.
    EXPECT_EQ(rcChild.left - rcHost.left, 10);
    EXPECT_EQ(rcChild.top - rcHost.top, 20);
    EXPECT_EQ(m_host.GetDlgItem(5000), &child);
}

// The panel's controls, as they are made: class, style, extended style and
// the client area their border leaves.
TEST_F(WndTest, ControlsAreMadeWithTheirClassStylesAndBorders) {
    CButton check;
    CStatic label;
    CEdit box;
    ASSERT_TRUE(check.Create("check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(15, 20, 165, 35), &m_host, 4001));
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(15, 25, 165, 40), &m_host, 4004));
    ASSERT_TRUE(
        box.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62), &m_host, 4002));
    const struct {
        CWnd* pWnd;
        const char* pszClass;
        DWORD dwStyle;
        bool bClientEdge;
        int nId;
        int cx, cy;  // client size
    } arrCases[] = {
        {&check, "Button", 0x50000003, false, 4001, 150, 15},
        {&label, "Static", 0x50000000, false, 4004, 150, 15},
        {&box, "Edit", 0x50000000, true, 4002, 116, 16},
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(c.pszClass);
        EXPECT_STRCASEEQ(ClassOf(c.pWnd->m_hWnd).c_str(), c.pszClass);
        // Drops bits 4 to 15 and keeps the window styles and the low four bits, where the button
        // type is: WS_CHILD 0x40000000 + WS_VISIBLE 0x10000000 + BS_AUTOCHECKBOX 3 = 0x50000003.
        EXPECT_EQ(c.pWnd->GetStyle() & 0xFFFF000F, c.dwStyle);
        EXPECT_EQ((c.pWnd->GetExStyle() & WS_EX_CLIENTEDGE) != 0, c.bClientEdge);
        EXPECT_EQ(c.pWnd->GetDlgCtrlID(), c.nId);
        EXPECT_EQ(m_host.GetDlgItem(c.nId), c.pWnd);
        CRect rc;
        c.pWnd->GetClientRect(&rc);
        EXPECT_EQ(rc.Width(), c.cx);
        EXPECT_EQ(rc.Height(), c.cy);
    }
}

TEST_F(WndTest, ChildWithoutParentIsRefused) {
    CWnd panel;
    EXPECT_FALSE(panel.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), nullptr, 5000));
    EXPECT_EQ(panel.m_hWnd, nullptr);
    EXPECT_EQ(panel.GetDlgItem(4002), nullptr);  // lookups on a panel without a window find nothing
}

TEST_F(WndTest, CreationAndDestructionSendTheirMessagesInOrder) {
    std::vector<LoggedMessage> log;
    CLoggingWnd parent("P", &log), child("C", &log);
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_host, 1));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 2));
    // The parent's own WM_PARENTNOTIFY goes to m_host, which doesn't write to this log; the
    // child's goes to P, after its WM_CREATE and before it is shown.
    const std::vector<LoggedMessage> expectCreate = {
        {"P", WM_NCCREATE, 0},   {"P", WM_CREATE, 0}, {"P", WM_SHOWWINDOW, 0},
        {"C", WM_NCCREATE, 0},   {"C", WM_CREATE, 0}, {"P", WM_PARENTNOTIFY, WM_CREATE},
        {"C", WM_SHOWWINDOW, 0},
    };
    EXPECT_EQ(log, expectCreate);

    log.clear();
    ASSERT_TRUE(parent.DestroyWindow());
    // WM_DESTROY goes down the tree, WM_NCDESTROY comes back up it.
    const std::vector<LoggedMessage> expectDestroy = {
        {"P", WM_SHOWWINDOW, 0}, {"P", WM_DESTROY, 0},   {"C", WM_DESTROY, 0},
        {"C", WM_NCDESTROY, 0},  {"P", WM_NCDESTROY, 0},
    };
    // The child goes with its parent, so it gets no WM_SHOWWINDOW of its own and P no
    // WM_PARENTNOTIFY about it.
    EXPECT_EQ(log, expectDestroy);
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);  // let go of by its WM_NCDESTROY
}

// Refuses its creation from OnCreate, by -1 or by an exception, after keeping what it was handed,
// so a test can tell that the handler ran.
class CRefusingWnd : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    bool m_bThrow = false;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override {
        // Copied out at once, as lpcs is good only during the message; for a child window hMenu
        // holds the control id.
        m_nCreateId = static_cast<int>(reinterpret_cast<UINT_PTR>(lpcs->hMenu));
        m_nCreateWidth = lpcs->cx;
        if (m_bThrow) throw std::runtime_error("refused");
        return -1;
    }

public:
    int m_nCreateId = 0;
    int m_nCreateWidth = 0;
};

TEST_F(WndTest, OnCreateRefusingOrThrowingFailsTheCreationAndLeavesNothing) {
    for (bool bThrow : {false, true}) {
        SCOPED_TRACE(bThrow ? "throws" : "returns -1");
        std::vector<LoggedMessage> log;
        CRefusingWnd wnd("W", &log);
        wnd.m_bThrow = bThrow;
        EXPECT_FALSE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 10), &m_host, 77));
        EXPECT_EQ(wnd.m_nCreateId, 77);
        EXPECT_EQ(wnd.m_nCreateWidth, 30);
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(::GetDlgItem(m_host.m_hWnd, 77), nullptr);
        // No WM_DESTROY: a window refused at WM_CREATE is only freed. An exception must end the
        // same way as -1, without passing through the system code that sent the message.
        const std::vector<LoggedMessage> expect = {{"W", WM_NCCREATE, 0}, {"W", WM_CREATE, 0}, {"W", WM_NCDESTROY, 0}};
        EXPECT_EQ(log, expect);
    }
}

class CCountingWnd : public CWnd {
public:
    // Has to point to a counter before the window can be destroyed, since PostNcDestroy writes
    // through it. The counter belongs to the test and outlives the object.
    int* m_pPostNcDestroy = nullptr;

protected:
    void PostNcDestroy() override { ++*m_pPostNcDestroy; }
};

TEST_F(WndTest, PermanentMapHoldsWindowObjectsUntilTheirWindowsGo) {
    CWnd panel;
    CButton check;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 400, 300), &m_host, 5000));
    ASSERT_TRUE(check.Create("x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), &panel, 4001));
    HWND hPanel = panel.m_hWnd, hCheck = check.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hPanel), &panel);
    EXPECT_EQ(CWnd::FromHandlePermanent(hCheck), &check);  // controls too: they are subclassed
    EXPECT_EQ(CWnd::FromHandle(hCheck), &check);
    EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // A window made without an object has only a temporary one, the same one each time.
    HWND hRaw = CreateWindowExA(0, "static", "raw", WS_CHILD, 0, 0, 5, 5, hPanel, reinterpret_cast<HMENU>(4005),
                                nullptr, nullptr);
    ASSERT_NE(hRaw, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    // No CWnd was made for hRaw, so GetDlgItem hands out a temporary object that the caller
    // doesn't own; for 4001 it returns &check itself, and destroying through that clears
    // check.m_hWnd.
    CWnd* pTemp = panel.GetDlgItem(4005);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hRaw);
    EXPECT_EQ(panel.GetDlgItem(4005), pTemp);
    EXPECT_EQ(panel.GetDlgItem(4999), nullptr);

    // Destroying a control through the temporary object of GetDlgItem, as DestroyControls does.
    EXPECT_TRUE(panel.GetDlgItem(4005)->DestroyWindow());
    EXPECT_FALSE(IsWindow(hRaw));
    EXPECT_TRUE(panel.GetDlgItem(4001)->DestroyWindow());
    EXPECT_EQ(check.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hCheck), nullptr);

    EXPECT_TRUE(panel.DestroyWindow());
    EXPECT_EQ(CWnd::FromHandlePermanent(hPanel), nullptr);
    EXPECT_FALSE(panel.DestroyWindow());  // nothing left to destroy
}

TEST_F(WndTest, DeletingAnObjectDestroysItsWindowAndPostNcDestroyRuns) {
    int nPost = 0;
    HWND hWnd = nullptr;
    {
        CCountingWnd wnd;
        wnd.m_pPostNcDestroy = &nPost;
        ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &m_host, 9));
        hWnd = wnd.m_hWnd;
        // The count is read here, not after the scope: when the base destructor destroys the
        // second window, the object is no longer a CCountingWnd and the override is out of reach.
        EXPECT_TRUE(wnd.DestroyWindow());
        EXPECT_EQ(nPost, 1);
        ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &m_host, 9));  // the object is reusable
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(WndTest, AttachedWindowIsPermanentWithoutSubclassing) {
    HWND hRaw = CreateWindowExA(0, "static", "raw", WS_CHILD, 0, 0, 5, 5, m_host.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(hRaw, nullptr);
    CWnd wnd;
    // Attach enters hRaw in the permanent map but, as in MFC, leaves its window procedure alone.
    ASSERT_TRUE(wnd.Attach(hRaw));
    EXPECT_FALSE(CWnd().Attach(nullptr));
    CWnd other;
    EXPECT_FALSE(other.Attach(hRaw));  // one permanent object per window
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), &wnd);
    // Detach only unbinds: the window lives on, so the same handle can be attached again below.
    EXPECT_EQ(wnd.Detach(), hRaw);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    ASSERT_TRUE(wnd.Attach(hRaw));
    // The window's messages don't pass through wnd, so DestroyWindow itself has to see that m_hWnd
    // and the map entry are cleared.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
}

class CThrowingPaintWnd : public CWnd {
public:
    int m_nPaints = 0;

protected:
    void OnPaint() override {
        ++m_nPaints;
        // Constructing it validates the invalid area, and its destructor ends the paint while the
        // exception unwinds. Without it the area would stay invalid and WM_PAINT would come again.
        CPaintDC dc(this);
        throw std::runtime_error("paint failed");
    }
};

TEST_F(WndTest, ExceptionFromAHandlerStopsAtTheWindowProcedure) {
    CThrowingPaintWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_host, 3));
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, 1);
    // The object must still be bound to its window after the throw, so text set through it has to
    // come back.
    wnd.SetWindowText("still works");
    CString str;
    wnd.GetWindowText(str);
    EXPECT_STREQ(str, "still works");
}

}  // namespace
