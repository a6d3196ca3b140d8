#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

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

namespace {

// What a host's operation that takes a text by value does with it: reads
// it, keeps a copy, changes it; the text ends with the call.
struct CReceived {
    std::string strRead;
    CString strKept;
};
CReceived Receive(CString strText, void (*change)(CString&)) {
    CReceived r;
    r.strRead = std::string(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    r.strKept = strText;
    if (change != nullptr) change(strText);
    return r;
}

// Every way a text is changed in place or replaced.
void (*const arrChanges[])(CString&) = {
    nullptr,
    [](CString& s) { s.TrimRight(); },
    [](CString& s) { s.TrimLeft(); },
    [](CString& s) { s.MakeUpper(); },
    [](CString& s) { s += "!"; },
    [](CString& s) { s = ""; },
    [](CString& s) { s = "other"; },
    [](CString& s) { s.Empty(); },
    [](CString& s) { s.Replace("x", "y"); },
    [](CString& s) {
        char* p = s.GetBuffer(3);
        p[0] = 'Z';
        p[1] = 0;
        s.ReleaseBuffer();
    },
    [](CString& s) { s.ReleaseBuffer(1); },
    [](CString& s) { s.Format("%s%s", s.GetString(), s.GetString()); },
};

}  // namespace

// A lent text reads as its original; whatever the receiver does with it (a
// copy, a change of every kind) leaves the original and the lender's bytes
// alone, a copy outlives the lender, and ending it frees nothing (the
// sanitizer's build would stop at a free of the lender's bytes).
TEST(CString, ALentTextIsReadAndCopiedButNeverFreedOrChangedInPlace) {
    const std::string strLong(200, 'L');
    for (const char* pszOriginal : {"  txf.tf\t", "TXF.TF", "", strLong.c_str()}) {
        for (auto change : arrChanges) {
            SCOPED_TRACE(pszOriginal);
            const CString strOriginal(pszOriginal);
            CReceived r;
            CString strChanged;
            {
                CLentText lent(strOriginal);
                r = Receive(lent.Text(), change);
                CString strLent = lent.Text();
                if (change != nullptr) change(strLent);
                strChanged = strLent;
                EXPECT_EQ(std::string(lent.Text().GetString()), pszOriginal);
            }
            EXPECT_EQ(r.strRead, pszOriginal);
            EXPECT_EQ(std::string(r.strKept.GetString()), pszOriginal);
            EXPECT_EQ(r.strKept.GetLength(), static_cast<int>(std::strlen(pszOriginal)));
            EXPECT_EQ(std::string(strOriginal.GetString()), pszOriginal);
            // The change made to a lent text is the change made to a copy.
            CString strCopy(pszOriginal);
            if (change != nullptr) change(strCopy);
            EXPECT_EQ(std::string(strChanged.GetString()), std::string(strCopy.GetString()));
            EXPECT_EQ(strChanged.GetLength(), strCopy.GetLength());
        }
    }
}

// Texts placed in a room read as their originals, and every change made to
// one is the change made to a copy of it: it leaves the room's bytes (its
// neighbours' among them) as they were, a copy outlives the room, and ending
// a placed text frees nothing (the sanitizer's build would stop at a free of
// the room's bytes).
TEST(CString, ATextPlacedInARoomIsCopiedOutBeforeItChangesAndNeverFreed) {
    const std::string strLong(300, 'L');
    const char* arrTexts[] = {"  txf.tf\t", "", "TXF.TF", strLong.c_str(), "a"};
    size_t nRoom = 0;
    for (const char* psz : arrTexts) nRoom += CTextRoom::BytesFor(static_cast<int>(std::strlen(psz)));
    EXPECT_EQ(CTextRoom::BytesFor(0), 0u);
    EXPECT_EQ(CTextRoom::BytesFor(1) % alignof(int), 0u);
    for (auto change : arrChanges) {
        std::vector<int> arrRoom(nRoom / sizeof(int));
        ASSERT_EQ(arrRoom.size() * sizeof(int), nRoom);
        char* pRoom = reinterpret_cast<char*>(arrRoom.data());
        std::vector<CString> arrPlaced(std::size(arrTexts), CString("before"));
        size_t nUsed = 0;
        for (size_t i = 0; i < std::size(arrTexts); ++i)
            nUsed += CTextRoom::Place(arrPlaced[i], CString(arrTexts[i]), pRoom + nUsed);
        ASSERT_EQ(nUsed, nRoom);
        const std::vector<int> arrBefore = arrRoom;
        std::vector<CString> arrKept;
        for (size_t i = 0; i < std::size(arrTexts); ++i) {
            SCOPED_TRACE(arrTexts[i]);
            EXPECT_EQ(std::string(arrPlaced[i].GetString()), arrTexts[i]);
            EXPECT_EQ(arrPlaced[i].GetLength(), static_cast<int>(std::strlen(arrTexts[i])));
            arrKept.push_back(arrPlaced[i]);
            if (change == nullptr) continue;
            change(arrPlaced[i]);
            CString strCopy(arrTexts[i]);
            change(strCopy);
            EXPECT_EQ(std::string(arrPlaced[i].GetString()), std::string(strCopy.GetString()));
            EXPECT_EQ(arrPlaced[i].GetLength(), strCopy.GetLength());
        }
        EXPECT_EQ(arrRoom, arrBefore);
        arrPlaced.clear();
        std::fill(arrRoom.begin(), arrRoom.end(), -1);
        for (size_t i = 0; i < std::size(arrTexts); ++i) EXPECT_EQ(std::string(arrKept[i].GetString()), arrTexts[i]);
    }
}
