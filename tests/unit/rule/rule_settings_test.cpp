// The rule's identity, and its settings read and written as a parameter
// string: GetParam, SetParam, ApplyParam, StripTaskStatus.
#include <ctime>

#include "rule_fixture.h"

namespace {

// F01 and F05 match the time and id that the tests hand to GetParam, so loading this string and
// writing it out again must give the same text.
const char* const kStored = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=x";

// Reads the figures as local time. The tm structure counts years from 1900 and months from 0, so
// January 2024 is 124 and 0; tm_isdst at -1 lets mktime work out whether summer time applies.
INT64 LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    std::tm tm = {};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    tm.tm_isdst = -1;
    return static_cast<INT64>(std::mktime(&tm));
}

int CheckState(HWND hCheck) { return static_cast<int>(::SendMessageA(hCheck, BM_GETCHECK, 0, 0)); }

}  // namespace

// Asked twice, so an answer that the first call used up or changed would show.
TEST_F(RuleTest, IdentityOperationsAnswerTheSameOnEveryCall) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Dlg()->GetVersion(), CString("1.00"));
        EXPECT_EQ(Dlg()->GetCapabilities(), 174);
        EXPECT_EQ(m_pRule->GetRuleId(), CString("65FACE81-9749-4B11-8862-069997195D13"));
        EXPECT_EQ(m_pRule->GetRuleName(), CString("POV"));
    }
    // Nothing comes back from these two that could be compared; the check is that the panel is
    // still the same afterwards.
    m_pRule->ReservedOp9(1, 2, 3);
    m_pRule->ReservedOp10(4);
    EXPECT_EQ(m_pRule->GetPanelHandle(), m_hPanel);
}

TEST_F(RuleTest, SetParamThenGetParamGivesTheStoredStringBack) {
    // The boxes are emptied and the check box, created checked, is cleared, so everything read
    // below must come from SetParam.
    TypeSettings("", "");
    ::SendMessageA(Control(4001), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(Dlg()->SetParam(kStored), 1);
    EXPECT_EQ(CheckState(Control(4001)), BST_CHECKED);
    EXPECT_EQ(Text(4002), "200");
    EXPECT_EQ(Text(4003), "10");
    EXPECT_EQ(Dlg()->GetParam(LocalTime(2024, 1, 2, 9, 0, 0), "x"), CString(kStored));
    EXPECT_TRUE(Boxes().empty());
}

// The boxes' text is written as it stands, not as a number: "0200" keeps its zero and "10.50" its
// last digit. F02 is 1 or 0 by the check box, and an empty id still leaves its key at the end.
TEST_F(RuleTest, GetParamWritesTheCheckStateAndTheBoxesAsTyped) {
    TypeSettings("0200", "10.50");
    EXPECT_EQ(Dlg()->GetParam(LocalTime(2025, 12, 31, 23, 59, 58), "id-1"),
              CString("_#F00=1.00_#F01=2025-12-31 23:59:58_#F02=1_#F03=0200_#F04=10.50_#F05=id-1"));
    ::SendMessageA(Control(4001), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(Dlg()->GetParam(LocalTime(2025, 12, 31, 23, 59, 58), ""),
              CString("_#F00=1.00_#F01=2025-12-31 23:59:58_#F02=0_#F03=0200_#F04=10.50_#F05="));
}

// The two ends of INT64 lie far beyond any year that a local time can hold, so GetParam answers
// with an empty string.
TEST_F(RuleTest, ATimeWithoutALocalFormGivesNoSettings) {
    TypeSettings("200", "10");
    EXPECT_TRUE(Dlg()->GetParam(0x7FFFFFFFFFFFFFFFLL, "x").IsEmpty());
    EXPECT_TRUE(Dlg()->GetParam(-0x7FFFFFFFFFFFFFFFLL - 1, "x").IsEmpty());
    // The input itself was fine: no box, no line.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(RuleTest, SetParamReadsOnlyF02ToF04AndDoesNotCheckThem) {
    // A key that is missing empties its box. F02 is read like atoi: " 1x" skips the space and
    // stops at the x, giving 1. "F2" is not taken for "F02", so that row loads as unchecked.
    struct {
        const char* pszParam;
        int nCheck;
        const char* pszStep;
        const char* pszPercent;
    } const kCases[] = {
        // No keys at all: the empty F02 reads as 0, both boxes emptied.
        {"no keys here", BST_UNCHECKED, "", ""},
        {"_#F02=0_#F03=abc_#F04=-1", BST_UNCHECKED, "abc", "-1"},
        {"_#F02= 1x_#F03=1_#F04=2_#F05=t_#F06=3,a,b,", BST_CHECKED, "1", "2"},
        // atoi of a number beyond int does not overflow.
        {"_#F02=99999999999999999999_#F03=7", BST_CHECKED, "7", ""},
        {"_#F2=1_#F03=5", BST_UNCHECKED, "5", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszParam);
        // Text that no case expects, so a box that SetParam left alone would be noticed.
        TypeSettings("old", "old");
        EXPECT_EQ(Dlg()->SetParam(c.pszParam), 1);
        EXPECT_EQ(CheckState(Control(4001)) != BST_UNCHECKED, c.nCheck == BST_CHECKED);
        EXPECT_EQ(Text(4002), c.pszStep);
        EXPECT_EQ(Text(4003), c.pszPercent);
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(RuleTest, EmptySettingsAreLoggedAndChangeNothing) {
    TypeSettings("200", "10");
    EXPECT_EQ(Dlg()->SetParam(""), 0);
    EXPECT_EQ(m_pRule->ApplyParam(""), 1);
    // One line from each of the two calls: ApplyParam returns 1, yet passes through the same check
    // and log as SetParam.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"CduVovidOvir_Pelk_POV::SetParam data empty",
                                                    "CduVovidOvir_Pelk_POV::SetParam data empty"}));
    EXPECT_TRUE(m_host.m_log.Contains(1, "SetParam data empty"));
    EXPECT_EQ(Text(4002), "200");
    EXPECT_EQ(Text(4003), "10");
    EXPECT_EQ(CheckState(Control(4001)), BST_CHECKED);
    // ApplyParam answers 1 whatever SetParam did, and loads like it.
    EXPECT_EQ(m_pRule->ApplyParam("_#F02=0_#F03=5_#F04=6"), 1);
    EXPECT_EQ(Text(4002), "5");
    EXPECT_EQ(CheckState(Control(4001)), BST_UNCHECKED);
}

// On success the string is cut before "_#F06=". An item counts once a comma follows the number:
// "3,a" is cut, "3" alone is not, and "_#F06=," leaves an empty string because nothing stands
// ahead of it.
TEST_F(RuleTest, StripTaskStatusNeedsAnItemInF06) {
    const std::string strAhead = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=x";
    struct {
        std::string strParam;
        int nResult;
        std::string strOut;
    } const kCases[] = {
        {strAhead + "_#F06=3,a,b,", 1, strAhead},
        {strAhead + "_#F06=3,a", 1, strAhead},
        {strAhead + "_#F06=3", 0, "untouched"},
        {strAhead + "_#F06=", 0, "untouched"},
        {strAhead, 0, "untouched"},
        {"", 0, "untouched"},
        {"_#F06=,", 1, ""},
        {strAhead + "_#F6=1,", 0, "untouched"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.strParam);
        // Filled beforehand to show that a result of 0 leaves the caller's string as it was.
        CString strOut = "untouched";
        EXPECT_EQ(m_pRule->StripTaskStatus(c.strParam.c_str(), &strOut), c.nResult);
        EXPECT_EQ(std::string(strOut.GetString()), c.strOut);
    }
    // The string itself would be accepted; the 0 comes from having nowhere to put the result.
    EXPECT_EQ(m_pRule->StripTaskStatus((strAhead + "_#F06=1,").c_str(), nullptr), 0);
}

// Loaded settings are shown at once: the panel repaints itself, asking the
// order panel for its colour again.
TEST_F(RuleTest, LoadingSettingsRepaintsThePanel) {
    ::UpdateWindow(m_hPanel);
    // Taken once pending painting is done; the second update then adds nothing, so each later step
    // of one belongs to a load.
    const int nBefore = m_host.m_panel.ColorCalls();
    ::UpdateWindow(m_hPanel);
    ASSERT_EQ(m_host.m_panel.ColorCalls(), nBefore);  // nothing was due
    EXPECT_EQ(Dlg()->SetParam(kStored), 1);
    ::UpdateWindow(m_hPanel);
    EXPECT_EQ(m_host.m_panel.ColorCalls(), nBefore + 1);
    EXPECT_EQ(m_pRule->ApplyParam(kStored), 1);
    ::UpdateWindow(m_hPanel);
    // ApplyParam brings its own repaint, even though the settings are the ones already shown.
    EXPECT_EQ(m_host.m_panel.ColorCalls(), nBefore + 2);
}
