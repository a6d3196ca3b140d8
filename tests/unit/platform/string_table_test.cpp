/*
 * Checks the string resources as loaded at run time: exact bytes for chosen texts, line breaks in
 * a long one, and the presence of the listed numbers. Bytes are compared as hexadecimal, so the
 * result does not depend on this source's encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/afx.h"
#include "resources/string_ids.h"
#include "string_table_ids.h"

namespace {
std::string Hex(const CString& s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) {
        // Where char is signed, a byte such as b0 would be negative and index ahead of the digit
        // table.
        unsigned char c = static_cast<unsigned char>(s[i]);
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}
}  // namespace

// Expected bytes computed independently of the build (iconv -t CP950).
TEST(StringTable, TextsAreCodePage950Bytes) {
    // In MFC this selects the module whose resources are searched until the scope ends, so it
    // stands ahead of the first load.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    EXPECT_EQ(Hex(LoadRes(5059)), "b054aea7");                                          // 訊息
    EXPECT_EQ(Hex(LoadRes(5026)), "a1752573a176c4e6a6ecadc820257320bfe9a44aa6b3bb7e");  // 「%s」欄位值 %s 輸入有誤
    EXPECT_EQ(Hex(LoadRes(5001)), "504f56");                                            // POV
    EXPECT_EQ(Hex(LoadRes(5055)), "b169a15da466a15e");                                  // 張（口）
}

TEST(StringTable, LongNoteKeepsLineBreaksAndIdeographicSpaces) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString note = LoadRes(5058);
    // 註：1. ... 市場累積 \r\n, two ideographic spaces (a1 40 each), 成交200張 ...
    EXPECT_EQ(Hex(note.Left(4)), "b5f9a147");
    int brk = note.Find("\r\n");
    ASSERT_GT(brk, 0);
    // Six bytes: two for the line break and two for each ideographic space.
    EXPECT_EQ(Hex(note.Mid(brk, 6)), "0d0aa140a140");
    EXPECT_NE(note.Find("\""), -1);             // 期選商品"觸量"
    EXPECT_EQ(Hex(note.Right(4)), "b0d3ab7e");  // 商品
}

TEST(StringTable, EveryNumberTheCodeUsesExists) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    for (unsigned id : kPovStringIdsUsed) {
        CString s;
        EXPECT_TRUE(s.LoadString(id)) << "string " << id;
        EXPECT_FALSE(s.IsEmpty()) << "string " << id;
    }
    for (unsigned id : kPovStringIds) EXPECT_FALSE(LoadRes(id).IsEmpty()) << "string " << id;
    CString none;
    EXPECT_FALSE(none.LoadString(4999));
}
