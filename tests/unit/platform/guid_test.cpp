// The system's GUIDs in their text form, as task and trigger ids carry them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/afx.h"

// Version-4 GUIDs: 8-4-4-4-12 lower-case hexadecimal digits, the version digit
// 4 and the variant bits 10; no two alike.
TEST(SystemGuid, TextFormAndNoRepeats) {
    std::set<std::string> arrSeen;
    for (int i = 0; i < 2000; ++i) {
        const CString s = pov::SystemGuidText();
        const std::string strText(s.GetString(), static_cast<size_t>(s.GetLength()));
        ASSERT_EQ(strText.size(), 36u) << strText;
        for (size_t n = 0; n < strText.size(); ++n) {
            if (n == 8 || n == 13 || n == 18 || n == 23)
                ASSERT_EQ(strText[n], '-') << strText;
            else
                ASSERT_NE(std::string("0123456789abcdef").find(strText[n]), std::string::npos) << strText;
        }
        EXPECT_EQ(strText[14], '4') << strText;
        EXPECT_NE(std::string("89ab").find(strText[19]), std::string::npos) << strText;
        EXPECT_TRUE(arrSeen.insert(strText).second) << "repeated: " << strText;
    }
}
