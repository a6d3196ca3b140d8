// The input checks behind GetParam: first failure only, the box to correct
// gets the focus, one error box, one log line, and no parameter string.
#include "message_boxes.h"
#include "resources/string_ids.h"
#include "rule_fixture.h"

namespace {

const char* const kCheckLine = "CduVovidOvir_Pelk_POV::CheckParam";

using pov_test::FieldValueMessage;

struct CheckCase {
    const char* pszStep;
    const char* pszPercent;
    int nFocus;              // 0: valid
    std::string strMessage;  // filled in the test (needs the string table)
};

}  // namespace

TEST_F(RuleTest, SixChecksInOrderWithFocusMessageAndLogLine) {
    const CheckCase kCases[] = {
        {"", "", 4002, Res(IDS_ERR_VOL_EMPTY)},
        {"", "10", 4002, Res(IDS_ERR_VOL_EMPTY)},
        {"abc", "", 4002, FieldValueMessage(IDS_LABEL_MARKET_VOL, "abc")},
        {"1.2.3", "10", 4002, FieldValueMessage(IDS_LABEL_MARKET_VOL, "1.2.3")},
        {"200", "", 4003, Res(IDS_ERR_PCT_EMPTY)},
        {"200", "1x", 4003, FieldValueMessage(IDS_FIELD_QTY_ORDER, "1x")},
        {"200", "%s%d", 4003, FieldValueMessage(IDS_FIELD_QTY_ORDER, "%s%d")},
        {"-200", "10", 4003, Res(IDS_ERR_NEGATIVE)},
        {"200", "-10", 4003, Res(IDS_ERR_NEGATIVE)},
        {"-200", "-10", 4003, Res(IDS_ERR_NEGATIVE)},
        {"0", "50", 4003, Res(IDS_ERR_SLICE_BELOW_1)},
        {"200", "0.4", 4003, Res(IDS_ERR_SLICE_BELOW_1)},
        {"99", "1", 4003, Res(IDS_ERR_SLICE_BELOW_1)},
        {"200", "0.5", 0, ""},  // exactly one lot
        {"200", "10", 0, ""},   // 20 lots a slice
        {"100", "1", 0, ""},
        {"+5", "20", 0, ""},
    };
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(std::string("N=\"") + c.pszStep + "\" X=\"" + c.pszPercent + "\"");
        TypeSettings(c.pszStep, c.pszPercent);
        ::SetFocus(m_hHostWnd);
        ClearBoxes();
        m_host.m_log.Clear();

        const CString strParam = Dlg()->GetParam(1704186000, "task");
        if (c.nFocus == 0) {
            EXPECT_FALSE(strParam.IsEmpty());
            EXPECT_TRUE(Boxes().empty());
            EXPECT_TRUE(LogLines().empty());
            continue;
        }
        EXPECT_TRUE(strParam.IsEmpty());
        const std::vector<ShownBox> arrBoxes = Boxes();
        ASSERT_EQ(arrBoxes.size(), 1u);
        // The box to correct has the focus before the user is told.
        EXPECT_EQ(arrBoxes[0].hFocus, Control(c.nFocus));
        EXPECT_EQ(arrBoxes[0].strText, c.strMessage);
        EXPECT_EQ(arrBoxes[0].strCaption, Res(IDS_CAPTION));
        EXPECT_EQ(arrBoxes[0].nType, UINT(MB_OK | MB_ICONERROR));
        EXPECT_EQ(arrBoxes[0].hOwner, m_hHostWnd);
        // The method name and the message, nothing between them.
        EXPECT_EQ(LogLines(), std::vector<std::string>{kCheckLine + c.strMessage});
        EXPECT_TRUE(m_host.m_log.Contains(1, kCheckLine));
        // Nothing is corrected for the user.
        EXPECT_EQ(Text(4002), c.pszStep);
        EXPECT_EQ(Text(4003), c.pszPercent);
    }
}

TEST(RuleWithoutTradeService, NoTextIsTakenForANumber) {
    CSimHost host;
    CSimTradeHost bare(nullptr, &host.m_panel);
    HWND hHost = CreateHostWindow();
    ITradeRule* pRule = GetTradeRule(hHost, &bare, 0, hHost);
    ASSERT_NE(pRule, nullptr);
    HWND hPanel = pRule->GetPanelHandle();
    ::SetWindowTextA(::GetDlgItem(hPanel, 4002), "200");
    ::SetWindowTextA(::GetDlgItem(hPanel, 4003), "10");
    IduVovidOvirDlg* pDlg = DlgOf(pRule);
    StartAnsweringBoxes();
    EXPECT_TRUE(pDlg->GetParam(1704186000, "task").IsEmpty());
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0].strText, FieldValueMessage(IDS_LABEL_MARKET_VOL, "200"));
    StopAnsweringBoxes();
    pRule->Release();
    ::DestroyWindow(hHost);
}
