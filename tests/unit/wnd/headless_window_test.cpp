// What only the headless window system lets a test see: the colours a paint
// cycle filled with, the answer a control got to its colour request, and that
// nothing (windows, GDI objects) is left behind.
#include "headless_user.h"
#include "wnd_fixture.h"

namespace {

class CFillingPanel : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(212, 208, 200));
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        if (nCtlColor == CTLCOLOR_STATIC) {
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
    EXPECT_TRUE(SameRect(fills[0].rect, RECT{0, 0, 116, 16}));
    EXPECT_EQ(fills[0].colour, GetSysColor(COLOR_WINDOW));
    panel.DestroyWindow();
}

TEST_F(WndTest, HeadlessNothingIsLeftBehind) {
    int nWindows = PovHeadlessWindowCount();
    int nObjects = PovHeadlessGdiObjectCount();
    {
        CWnd panel;
        CButton check;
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

}  // namespace
