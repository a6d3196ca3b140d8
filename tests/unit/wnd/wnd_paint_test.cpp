// Painting: the paint cycle reaches OnPaint only when something needs
// painting, and the controls' colour requests reach the parent's OnCtlColor.
#include <vector>

#include "wnd_fixture.h"

namespace {

constexpr COLORREF kPanelColour = RGB(212, 208, 200);

struct CtlColorCall {
    UINT nCtlColor;
    CWnd* pWnd;
};

// A panel-like window: fills itself with one colour, and lets its labels
// show that colour through (transparent text on the null brush).
class CColourPanel : public CWnd {
public:
    int m_nPaints = 0;
    bool m_bHadDC = false;
    std::vector<CtlColorCall> m_arrCalls;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        ++m_nPaints;
        m_bHadDC = dc.GetSafeHdc() != nullptr;
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, kPanelColour);
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        m_arrCalls.push_back({nCtlColor, pWnd});
        if (nCtlColor == CTLCOLOR_STATIC) {
            pDC->SetBkMode(TRANSPARENT);
            hbr = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        }
        return hbr;
    }
};

class WndPaintTest : public WndTest {
protected:
    void SetUp() override {
        WndTest::SetUp();
        ASSERT_TRUE(m_panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 5000));
        ASSERT_TRUE(m_label.Create("label", WS_CHILD | WS_VISIBLE, CRect(15, 25, 165, 40), &m_panel, 4004));
        ASSERT_TRUE(m_box.CreateEx(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, CRect(130, 42, 250, 62),
                                   &m_panel, 4002));
        ASSERT_TRUE(
            m_check.Create("c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(15, 5, 165, 20), &m_panel, 4001));
        m_host.UpdateWindow();  // what creation made due is painted: each test starts clean
        m_panel.m_nPaints = 0;
        m_panel.m_arrCalls.clear();
    }
    void TearDown() override {
        m_panel.DestroyWindow();
        WndTest::TearDown();
    }

    const CtlColorCall* CallFor(const CWnd* pWnd) const {
        for (const auto& c : m_panel.m_arrCalls)
            if (c.pWnd == pWnd) return &c;
        return nullptr;
    }

    CColourPanel m_panel;
    CStatic m_label;
    CEdit m_box;
    CButton m_check;
};

TEST_F(WndPaintTest, OnPaintRunsOncePerInvalidationWithADC) {
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 0);  // nothing due
    m_panel.Invalidate();
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 1);
    EXPECT_TRUE(m_panel.m_bHadDC);
    RECT rc;
    EXPECT_FALSE(GetUpdateRect(m_panel.m_hWnd, &rc, FALSE));  // the paint cycle validated it
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 1);
}

TEST_F(WndPaintTest, HiddenOrEmptyWindowsAreNotPainted) {
    m_panel.MoveWindow(0, 0, 0, 0, TRUE);  // as the host leaves the panel until it sizes it
    m_panel.Invalidate();
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 0);
    m_panel.MoveWindow(0, 0, 400, 300, TRUE);
    m_panel.ShowWindow(SW_HIDE);
    m_host.UpdateWindow();
    m_panel.Invalidate();
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 0);
    m_panel.ShowWindow(SW_SHOW);
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 1);
}

// The controls paint after their parent, each asking it for its colours:
// labels and check boxes as static, number boxes as edit.
TEST_F(WndPaintTest, ControlsAskTheParentForTheirColoursWhenPainting) {
    m_panel.Invalidate();
    m_panel.UpdateWindow();
    EXPECT_EQ(m_panel.m_nPaints, 1);
    const struct {
        const CWnd* pWnd;
        UINT nCtlColor;
    } arrExpect[] = {{&m_label, CTLCOLOR_STATIC}, {&m_check, CTLCOLOR_STATIC}, {&m_box, CTLCOLOR_EDIT}};
    for (const auto& e : arrExpect) {
        const CtlColorCall* pCall = CallFor(e.pWnd);
        ASSERT_NE(pCall, nullptr) << "control " << e.pWnd->GetDlgCtrlID() << " did not ask";
        EXPECT_EQ(pCall->nCtlColor, e.nCtlColor) << "control " << e.pWnd->GetDlgCtrlID();
    }

    // A box the user cannot type into asks as a label does.
    m_panel.m_arrCalls.clear();
    m_box.EnableWindow(FALSE);
    m_box.UpdateWindow();
    const CtlColorCall* pCall = CallFor(&m_box);
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->nCtlColor, static_cast<UINT>(CTLCOLOR_STATIC));
}

TEST_F(WndPaintTest, ColourRequestAnswersThroughOnCtlColor) {
    HDC hDC = GetDC(m_label.m_hWnd);
    ASSERT_NE(hDC, nullptr);
    SetBkMode(hDC, OPAQUE);
    // A label gets the null brush and a transparent background.
    LRESULT lBrush =
        m_panel.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(m_label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(lBrush), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(GetBkMode(hDC), TRANSPARENT);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(reinterpret_cast<HBRUSH>(lBrush), sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    ASSERT_EQ(m_panel.m_arrCalls.size(), 1u);
    EXPECT_EQ(m_panel.m_arrCalls[0].pWnd, &m_label);  // the permanent object of the control

    // A number box keeps the default: the window colour, background untouched.
    SetBkMode(hDC, OPAQUE);
    lBrush =
        m_panel.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(m_box.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(lBrush), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetBkMode(hDC), OPAQUE);
    EXPECT_EQ(GetBkColor(hDC), GetSysColor(COLOR_WINDOW));
    ReleaseDC(m_label.m_hWnd, hDC);
}

TEST_F(WndPaintTest, DefaultColoursOfAWindowWithoutOnCtlColor) {
    HDC hDC = GetDC(m_host.m_hWnd);
    ASSERT_NE(hDC, nullptr);
    const struct {
        UINT message;
        int nColour;
    } arrCases[] = {{WM_CTLCOLORSTATIC, COLOR_3DFACE}, {WM_CTLCOLORBTN, COLOR_3DFACE}, {WM_CTLCOLOREDIT, COLOR_WINDOW}};
    for (const auto& c : arrCases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        auto hbr = reinterpret_cast<HBRUSH>(
            m_host.SendMessage(c.message, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(m_label.m_hWnd)));
        EXPECT_EQ(hbr, GetSysColorBrush(c.nColour));
        LOGBRUSH lb{};
        ASSERT_NE(GetObjectA(hbr, sizeof(lb), &lb), 0);
        EXPECT_EQ(lb.lbColor, GetSysColor(c.nColour));
    }
    ReleaseDC(m_host.m_hWnd, hDC);
}

}  // namespace
