// What only the headless window system lets a test see: the colours a paint
// cycle filled with, the answer a control got to its colour request, that
// nothing (windows, GDI objects) is left behind, and every message of a
// window's creation, with a window destroyed at each of them.
#include <utility>

#include "headless_user.h"
#include "wnd_fixture.h"

namespace {

// Runs paints, creations and destructions, then compares the fills, colour answers and live counts
// the headless system recorded with what those calls should leave. CFillingPanel and
// SilentParentProc are two ways to meet a control's colour request: one answers through
// OnCtlColor, the other returns 0. The creation tests use raw windows whose procedures write to
// one log in g_probe and read its flags to learn where to destroy or refuse.
// HeadlessCreationTest::SetUp resets g_probe and makes the parent, so a test sets its flags after
// that.
class CFillingPanel : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(212, 208, 200));
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        // The base answers first, so other controls keep its brush and colours: the edit box asks
        // with CTLCOLOR_EDIT and gets the COLOR_WINDOW brush with OPAQUE.
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        if (nCtlColor == CTLCOLOR_STATIC) {
            // Both halves are needed: TRANSPARENT keeps the text from filling behind its letters,
            // and NULL_BRUSH keeps the background from being filled. A stock brush is not the
            // caller's to delete.
            pDC->SetBkMode(TRANSPARENT);
            hbr = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        return hbr;
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WndTest, HeadlessPaintShowsThePanelColourThroughItsLabels) {
    CFillingPanel panel;
    CStatic label;
    CEdit box;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(15, 25, 165, 40), &panel, 4004));
    ASSERT_TRUE(
        box.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62), &panel, 4002));
    panel.Invalidate();
    panel.UpdateWindow();

    std::vector<PovHeadlessFill> fills = PovHeadlessLastPaintFills(panel.m_hWnd);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_TRUE(SameRect(fills[0].rect, RECT{0, 0, 400, 300}));
    EXPECT_EQ(fills[0].colour, RGB(212, 208, 200));
    HDC hDC = GetDC(panel.m_hWnd);
    // Right and bottom edges are exclusive: in a client area of 400 by 300 the last pixel is (399,
    // 299), and x = 400 is already outside.
    EXPECT_EQ(GetPixel(hDC, 399, 299), RGB(212, 208, 200));  // what the fill left
    EXPECT_EQ(GetPixel(hDC, 400, 10), CLR_INVALID);          // outside the client area
    ReleaseDC(panel.m_hWnd, hDC);

    PovHeadlessCtlColor answer{};
    ASSERT_TRUE(PovHeadlessLastCtlColor(label.m_hWnd, &answer));
    EXPECT_EQ(answer.message, static_cast<UINT>(WM_CTLCOLORSTATIC));
    EXPECT_EQ(answer.brush, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(answer.bkMode, TRANSPARENT);
    EXPECT_TRUE(PovHeadlessLastPaintFills(label.m_hWnd).empty());  // nothing painted over the panel

    ASSERT_TRUE(PovHeadlessLastCtlColor(box.m_hWnd, &answer));
    EXPECT_EQ(answer.message, static_cast<UINT>(WM_CTLCOLOREDIT));
    EXPECT_EQ(answer.brush, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(answer.bkMode, OPAQUE);
    fills = PovHeadlessLastPaintFills(box.m_hWnd);
    ASSERT_EQ(fills.size(), 1u);
    // The box is 120 by 20 (250 - 130, 62 - 42); the client edge takes 2 pixels on each side,
    // leaving 116 by 16.
    EXPECT_TRUE(SameRect(fills[0].rect, RECT{0, 0, 116, 16}));
    EXPECT_EQ(fills[0].colour, GetSysColor(COLOR_WINDOW));
    panel.DestroyWindow();
}

// A parent whose procedure answers nothing to a control's colour request: the
// control paints with the system's default colours, as Windows gives them.
LRESULT CALLBACK SilentParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The colour messages have consecutive numbers, so one range covers them. 0 is a null brush:
    // DefWindowProcA, which would choose one, is not asked.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return 0;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST_F(WndTest, HeadlessControlOfASilentParentTakesTheDefaultColours) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SilentParentProc;
    wc.lpszClassName = "PovSilentParent";
    RegisterClassA(&wc);
    HWND hParent = CreateWindowExA(0, "PovSilentParent", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, m_host.m_hWnd,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(hParent, nullptr);
    const struct {
        const char* pszClass;
        UINT nMessage;
        int nColour;
    } kCases[] = {{"static", WM_CTLCOLORSTATIC, COLOR_3DFACE}, {"edit", WM_CTLCOLOREDIT, COLOR_WINDOW}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszClass);
        HWND hControl = CreateWindowExA(0, c.pszClass, "x", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, hParent, nullptr,
                                        nullptr, nullptr);
        ASSERT_NE(hControl, nullptr);
        // Only the parent is named, so the update has to reach the new control too; its answer is
        // then looked up by its own handle.
        UpdateWindow(hParent);
        PovHeadlessCtlColor answer{};
        ASSERT_TRUE(PovHeadlessLastCtlColor(hControl, &answer));
        EXPECT_EQ(answer.message, c.nMessage);
        EXPECT_EQ(answer.brush, GetSysColorBrush(c.nColour));
        EXPECT_EQ(answer.bkColour, GetSysColor(c.nColour));
        EXPECT_EQ(answer.textColour, GetSysColor(COLOR_WINDOWTEXT));
    }
    // The windows go first: a class can't be unregistered while a window of it exists.
    DestroyWindow(hParent);
    UnregisterClassA("PovSilentParent", nullptr);
}

TEST_F(WndTest, HeadlessNothingIsLeftBehind) {
    // The fixture's m_host already exists, so the counts are compared with these starting values,
    // not with 0.
    int nWindows = PovHeadlessWindowCount();
    int nObjects = PovHeadlessGdiObjectCount();
    {
        CWnd panel;
        CButton check;
        // Declared last, so destroyed first. SetFont doesn't take the font over: CFont's
        // destructor deletes it, which brings the object count back to nObjects.
        CFont font;
        LOGFONT lf{};
        lf.lfHeight = 15;
        ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
        ASSERT_TRUE(check.Create("x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 9, 9), &panel, 4001));
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        check.SetFont(&font);
        panel.Invalidate();
        panel.UpdateWindow();
        EXPECT_EQ(PovHeadlessWindowCount(), nWindows + 2);
        EXPECT_EQ(PovHeadlessGdiObjectCount(), nObjects + 1);  // the font; paint DCs and brushes are gone
    }
    EXPECT_EQ(PovHeadlessWindowCount(), nWindows);
    EXPECT_EQ(PovHeadlessGdiObjectCount(), nObjects);
}

// Runs without the fixture, because the call takes down a fixture's host as well and the count
// must reach 0 itself. The CWnd objects outlive their windows here, so their m_hWnd must be
// cleared for them.
TEST(HeadlessWindowSystem, DestroyAllWindowsEmptiesTheTree) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &top, 1));
    child.SetFocus();
    PovHeadlessDestroyAllWindows();
    EXPECT_EQ(PovHeadlessWindowCount(), 0);
    EXPECT_EQ(top.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// Raw windows that log the messages of their making and their end, and
// destroy a window (themselves, or for the parent its child) at one of them.
struct CreationProbe {
    std::vector<LoggedMessage> arrLog;
    UINT nChildDestroysItselfAt = 0;     // a message of the child's
    bool bChildRefuses = false;          // ... or that message answered with a refusal
    bool bParentDestroysChild = false;   // on WM_PARENTNOTIFY(WM_CREATE)
    bool bParentDestroysItself = false;  // on WM_PARENTNOTIFY(WM_DESTROY)
};
// Global because a window procedure is handed no test object, and these messages arrive before
// CreateWindowExA has returned a handle.
CreationProbe g_probe;

LRESULT CALLBACK ProbeChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
        case WM_NCCALCSIZE:
        case WM_CREATE:
        case WM_SIZE:
        case WM_MOVE:
        case WM_SHOWWINDOW:
        case WM_DESTROY:
        case WM_NCDESTROY:
            // Logged before anything is destroyed, so the message at which the window goes stands
            // in the log ahead of the messages of its end.
            g_probe.arrLog.push_back({"C", message, 0});
            break;
        default:
            break;
    }
    if (message == g_probe.nChildDestroysItselfAt) {
        // The two refusals differ: WM_NCCREATE fails on FALSE, but 0 from WM_CREATE means go on,
        // so that one needs -1.
        if (g_probe.bChildRefuses) return message == WM_CREATE ? -1 : FALSE;
        // Re-enters this procedure with WM_DESTROY and WM_NCDESTROY before returning; the tests
        // put neither in nChildDestroysItselfAt, so it doesn't recurse. DefWindowProcA below then
        // gets a handle whose window is gone.
        DestroyWindow(hWnd);
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK ProbeParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PARENTNOTIFY) {
        // The low word of wParam is the event and lParam the child's handle. Destroying the child
        // below sends a nested WM_PARENTNOTIFY with WM_DESTROY, which heads the messages of the
        // end.
        g_probe.arrLog.push_back({"P", message, LOWORD(wParam)});
        HWND hChild = reinterpret_cast<HWND>(lParam);
        if (LOWORD(wParam) == WM_CREATE && g_probe.bParentDestroysChild) DestroyWindow(hChild);
        if (LOWORD(wParam) == WM_DESTROY && g_probe.bParentDestroysItself) DestroyWindow(hWnd);
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

class HeadlessCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered once for the whole run, since a second RegisterClassA with the same name
        // would fail.
        static const bool s_bRegistered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ProbeChildProc;
            wc.lpszClassName = "PovProbeChild";
            RegisterClassA(&wc);
            wc.lpfnWndProc = ProbeParentProc;
            wc.lpszClassName = "PovProbeParent";
            RegisterClassA(&wc);
            return true;
        }();
        (void)s_bRegistered;
        g_probe = CreationProbe{};
        // Counted before the parent exists: m_nWindows + 1 means the parent alone, and TearDown
        // expects the parent gone as well.
        m_nWindows = PovHeadlessWindowCount();
        m_hParent = CreateWindowExA(0, "PovProbeParent", "P", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override {
        if (IsWindow(m_hParent)) DestroyWindow(m_hParent);
        EXPECT_EQ(PovHeadlessWindowCount(), m_nWindows);
    }
    // For a WS_CHILD window the menu argument carries the control id, so GetDlgItem finds this
    // child under 7.
    HWND CreateChild() const {
        return CreateWindowExA(0, "PovProbeChild", "C", WS_CHILD | WS_VISIBLE, 10, 20, 50, 30, m_hParent,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }

    int m_nWindows = 0;
    HWND m_hParent = nullptr;
};

// The messages of a creation in Windows' order, the parent told between the
// child's WM_MOVE and its WM_SHOWWINDOW.
const std::vector<LoggedMessage> kCreation = {
    {"C", WM_NCCREATE, 0}, {"C", WM_NCCALCSIZE, 0},           {"C", WM_CREATE, 0},     {"C", WM_SIZE, 0},
    {"C", WM_MOVE, 0},     {"P", WM_PARENTNOTIFY, WM_CREATE}, {"C", WM_SHOWWINDOW, 0},
};

// Gives the first nSteps of kCreation, at most its 7, followed by the messages of the end. With 3
// and kFreed: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_NCDESTROY.
std::vector<LoggedMessage> CreationUpTo(size_t nSteps, std::vector<LoggedMessage> arrThen) {
    std::vector<LoggedMessage> arr(kCreation.begin(), kCreation.begin() + static_cast<std::ptrdiff_t>(nSteps));
    arr.insert(arr.end(), arrThen.begin(), arrThen.end());
    return arr;
}

TEST_F(HeadlessCreationTest, CreationSendsItsStepsInOrder) {
    HWND hChild = CreateChild();
    ASSERT_NE(hChild, nullptr);
    EXPECT_EQ(g_probe.arrLog, kCreation);
    EXPECT_TRUE(IsWindowVisible(hChild));
}

// A window destroyed, or refused, at any step of its making: the creation
// stops there, answers no window and leaves nothing (the sanitized build sees
// any use of the freed window).
TEST_F(HeadlessCreationTest, AWindowGoneAtAnyStepEndsItsCreation) {
    const std::vector<LoggedMessage> kDestroyed = {
        {"P", WM_PARENTNOTIFY, WM_DESTROY}, {"C", WM_DESTROY, 0}, {"C", WM_NCDESTROY, 0}};
    // A refused window was never complete: it gets no WM_DESTROY and its parent isn't told; only
    // WM_NCDESTROY comes.
    const std::vector<LoggedMessage> kFreed = {{"C", WM_NCDESTROY, 0}};
    const struct {
        const char* pszName;
        UINT nAt;
        bool bRefuses;
        bool bByParent;
        size_t nSteps;  // of kCreation sent
        std::vector<LoggedMessage> arrThen;
    } kCases[] = {
        {"destroys itself at WM_NCCREATE", WM_NCCREATE, false, false, 1, kDestroyed},
        {"destroys itself at WM_NCCALCSIZE", WM_NCCALCSIZE, false, false, 2, kDestroyed},
        {"destroys itself at WM_CREATE", WM_CREATE, false, false, 3, kDestroyed},
        {"destroys itself at WM_SIZE", WM_SIZE, false, false, 4, kDestroyed},
        {"destroys itself at WM_MOVE", WM_MOVE, false, false, 5, kDestroyed},
        {"destroyed by its parent at WM_PARENTNOTIFY", 0, false, true, 6, kDestroyed},
        {"destroys itself at WM_SHOWWINDOW", WM_SHOWWINDOW, false, false, 7, kDestroyed},
        {"refuses WM_NCCREATE", WM_NCCREATE, true, false, 1, kFreed},
        {"refuses WM_CREATE", WM_CREATE, true, false, 3, kFreed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The cases share the parent made in SetUp, so the log and the three flags they use are
        // set anew; bParentDestroysItself stays false.
        g_probe.arrLog.clear();
        g_probe.nChildDestroysItselfAt = c.nAt;
        g_probe.bChildRefuses = c.bRefuses;
        g_probe.bParentDestroysChild = c.bByParent;
        EXPECT_EQ(CreateChild(), nullptr);
        EXPECT_EQ(g_probe.arrLog, CreationUpTo(c.nSteps, c.arrThen));
        EXPECT_EQ(GetDlgItem(m_hParent, 7), nullptr);
        EXPECT_EQ(PovHeadlessWindowCount(), m_nWindows + 1);  // the parent alone
    }
}

// The parent, told that its child goes, destroys itself and the child with
// it: the child's own destruction stops there.
TEST_F(HeadlessCreationTest, ADestructionEndsWhenTheParentTakesTheWindowWithIt) {
    HWND hChild = CreateChild();
    ASSERT_NE(hChild, nullptr);
    g_probe.arrLog.clear();
    g_probe.bParentDestroysItself = true;
    // The parent is told before the child gets WM_DESTROY. It destroys itself inside that call and
    // takes the child along, so on return the outer call finds its window gone; it sends nothing
    // twice and still answers TRUE.
    EXPECT_TRUE(DestroyWindow(hChild));
    EXPECT_FALSE(IsWindow(hChild));
    EXPECT_FALSE(IsWindow(m_hParent));
    const std::vector<LoggedMessage> expect = {
        {"P", WM_PARENTNOTIFY, WM_DESTROY}, {"C", WM_DESTROY, 0}, {"C", WM_NCDESTROY, 0}};
    EXPECT_EQ(g_probe.arrLog, expect);
}

}  // namespace
