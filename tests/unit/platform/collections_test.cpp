/*
 * Checks the array's removal and range rules, and the map's lookup, replacement and removal with
 * text and integer keys.
 */
#include <gtest/gtest.h>

#include "platform/afx.h"

TEST(CArray, AddRemoveAndRangeChecks) {
    CStringArray a;
    a.Add("x");
    a.Add("y");
    a.Add("z");
    EXPECT_EQ(a.GetSize(), 3);
    a.RemoveAt(1);
    EXPECT_EQ(a[1], "z");
    EXPECT_THROW(a.GetAt(2), CInvalidArgException);
    // Two elements are left, so five from index 1 run past the end. The throw must remove nothing:
    // "z" is still there for RetainIf to keep.
    EXPECT_THROW(a.RemoveAt(1, 5), CInvalidArgException);
    a.RetainIf([](const CString& s) { return s != "x"; });
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], "z");
}

TEST(CMap, TextKeysCompareWithCase) {
    CMap<CString, LPCSTR, CUIntArray*, CUIntArray*> m;
    m.InitHashTable(17);
    CUIntArray a, b;
    m.SetAt("2330.TW", &a);
    m.SetAt("2330.tw", &b);
    CUIntArray* got = nullptr;
    ASSERT_TRUE(m.Lookup("2330.TW", got));
    EXPECT_EQ(got, &a);
    ASSERT_TRUE(m.Lookup("2330.tw", got));
    EXPECT_EQ(got, &b);
    EXPECT_FALSE(m.Lookup("2330.Tw", got));
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_EQ(m.GetHashTableSize(), 17u);
    EXPECT_TRUE(m.RemoveKey("2330.tw"));
    EXPECT_FALSE(m.RemoveKey("2330.tw"));  // gone already
    EXPECT_EQ(m.GetCount(), 1);
}

TEST(CMap, IntKeysAndReplacement) {
    CMap<int, int, void*, void*> m(10);
    int x = 0, y = 0;
    for (int i = 0; i < 100; ++i) m[i] = &x;
    // Key 5 is already among 0 to 99, so this replaces its value and the count stays 100.
    m.SetAt(5, &y);
    void* v = nullptr;
    ASSERT_TRUE(m.Lookup(5, v));
    EXPECT_EQ(v, &y);
    EXPECT_EQ(m.GetCount(), 100);
    m.RemoveAll();
    EXPECT_FALSE(m.Lookup(5, v));
}
