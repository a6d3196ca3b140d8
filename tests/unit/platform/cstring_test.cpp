#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/afx.h"

TEST(CString, FindMidLeftRightTrim) {
    CString s("  _#F05=abc_#F06=1,  ");
    EXPECT_EQ(s.Find("_#F05="), 2);
    EXPECT_EQ(s.Find("_#F06=", 3), 11);
    EXPECT_EQ(s.Find("_#F07="), -1);
    EXPECT_EQ(s.Find("x", 100), -1);
    EXPECT_EQ(s.Find('a'), 8);
    EXPECT_EQ(s.Mid(8, 3), "abc");
    EXPECT_EQ(s.Mid(8, -1), "");
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(4), "  _#");
    EXPECT_EQ(s.Right(3), ",  ");
    EXPECT_EQ(CString(s).Trim(), "_#F05=abc_#F06=1,");
    EXPECT_EQ(CString(" \t\r\n").Trim(), "");
}

TEST(CString, CompareWithAndWithoutCase) {
    EXPECT_EQ(CString("2330.TW").CompareNoCase("2330.tw"), 0);
    EXPECT_NE(CString("2330.TW").Compare("2330.tw"), 0);
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE(CString("a") != CString("b"));
}

TEST(CString, FormatFollowsPrintf) {
    CString s;
    s.Format("%s_#F%02d=%d,%s,", "x", 6, 3, "2024/01/02_09:00:00");
    EXPECT_EQ(s, "x_#F06=3,2024/01/02_09:00:00,");
    s.Format("%.4f|%.0f|[%.4d]|%.*f", 101.5, 2500.0, 77, 1, 60.0);
    EXPECT_EQ(s, "101.5000|2500|[0077]|60.0");
    s.Format("%.2f", -1.5);
    EXPECT_EQ(s, "-1.50");
    s.AppendFormat("%d", INT_MIN);
    EXPECT_EQ(s, "-1.50-2147483648");
}

// Short texts are formatted once on the stack, longer ones again at their
// length: both give printf's text, at every length around the switch, and a
// string may format or append itself.
TEST(CString, FormatOfEveryLengthAndOfItself) {
    for (int nWidth : {0, 1, 254, 255, 256, 510, 511, 512, 513, 4000}) {
        SCOPED_TRACE(nWidth);
        const std::string strPadded = std::string(static_cast<size_t>(nWidth), ' ') + "7";
        CString s("keep");
        s.Format("%*d", nWidth + 1, 7);
        EXPECT_EQ(std::string(s.GetString()), strPadded);
        EXPECT_EQ(s.GetLength(), nWidth + 1);
        CString t("ab");
        t.AppendFormat("%*d|%s", nWidth + 1, 7, t.GetString());
        EXPECT_EQ(std::string(t.GetString()), "ab" + strPadded + "|ab");
        t.Format("%s%s", t.GetString(), "!");
        EXPECT_EQ(std::string(t.GetString()), "ab" + strPadded + "|ab!");
    }
    CString e("x");
    e.Format("%s", "");
    EXPECT_TRUE(e.IsEmpty());
    e.AppendFormat("%s", "");
    EXPECT_STREQ(e.GetString(), "");
}

TEST(CString, CopyMoveAppendSelf) {
    CString a("abc");
    CString b(a);
    b += b;
    EXPECT_EQ(b, "abcabc");
    CString c(std::move(b));
    EXPECT_EQ(c, "abcabc");
    EXPECT_TRUE(b.IsEmpty());
    c = c.Mid(1, 2);
    EXPECT_EQ(c, "bc");
    // A text assigned from inside its own buffer (its tail, or itself).
    CString d("key=value");
    d = d.GetString() + 4;
    EXPECT_EQ(d, "value");
    d = d.GetString();
    EXPECT_EQ(d, "value");
    CString big;
    for (int i = 0; i < 10000; ++i) big += 'x';
    EXPECT_EQ(big.GetLength(), 10000);
    EXPECT_EQ(CString("a,b,a").Replace("a", "zz"), 2);
}

TEST(CString, OutOfRangeIndexRaisesInvalidArgument) {
    CString s("ab");
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
}
