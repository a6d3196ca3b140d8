/*
 * Checks turning times into the text a parameter string carries, reading that text back, and
 * writing the whole string. The fixture sets the zone before a test body runs, so the expected
 * texts are fixed: time 0 reads 08:00:00, eight hours ahead of UTC. Writing and reading are tested
 * apart and then as a round trip. Refusals are tested for the return value and mostly also for an
 * untouched output.
 */
#include <gtest/gtest.h>

#include <string>

#include "params/param_string.h"
#include "support/civil_time.h"
#include "support/test_zone.h"

namespace {

using namespace pov_test;

// Every test runs in the tests' zone, and the zone before is put back after.
class ParamTime : public ::testing::Test {
private:
    // GoogleTest builds a new fixture for each test, so this member is constructed before the body
    // and destroyed after it, even when an ASSERT leaves the body early.
    CZoneGuard m_zone;
};

}  // namespace

TEST_F(ParamTime, FormatsLocalTime) {
    CString strText;
    ASSERT_TRUE(FormatParamTime(LocalTime(2024, 1, 2, 9, 0, 0), strText));
    EXPECT_EQ(strText, "2024-01-02 09:00:00");
    ASSERT_TRUE(FormatParamTime(0, strText));
    EXPECT_EQ(strText, "1970-01-01 08:00:00");
    ASSERT_TRUE(FormatParamTime(LocalTime(2999, 12, 31, 23, 59, 59), strText));
    EXPECT_EQ(strText, "2999-12-31 23:59:59");
}

TEST_F(ParamTime, TimesWithoutLocalTimeAreRefused) {
    // The starting text is a marker: a refused time must leave the caller's string as it was, not
    // emptied or half written.
    CString strText("unchanged");
    EXPECT_FALSE(FormatParamTime(-1, strText));
    EXPECT_FALSE(FormatParamTime(-86400LL * 365, strText));
    EXPECT_FALSE(FormatParamTime(DaysFromCivil(3001, 1, 2) * 86400, strText));
    EXPECT_FALSE(FormatParamTime(INT64(9223372036854775807LL), strText));
    EXPECT_EQ(strText, "unchanged");
}

TEST_F(ParamTime, WriteThenReadRoundTrip) {
    // Local 2038-01-19 11:14:08 is 03:14:08 UTC, which is 2147483648 seconds, one more than a
    // signed 32-bit time can hold.
    const long long times[] = {LocalTime(2024, 1, 2, 9, 0, 0), LocalTime(2024, 2, 29, 13, 45, 30),
                               LocalTime(1999, 12, 31, 23, 59, 59), LocalTime(2038, 1, 19, 11, 14, 8), 0};
    for (long long t : times) {
        CString strText;
        ASSERT_TRUE(FormatParamTime(t, strText)) << t;
        // -7 is none of the times tested, so a reader that returned true without storing a result
        // would fail, even for time 0.
        INT64 tBack = -7;
        ASSERT_TRUE(ReadParamTime(strText, tBack)) << strText.GetString();
        EXPECT_EQ(tBack, t) << strText.GetString();
    }
}

TEST_F(ParamTime, ReadsLikeScanfDecimals) {
    // White space may stand ahead of a number but not ahead of a separator: "2024- 01" is read
    // here, "2024 -01" is refused below. Numbers have no fixed width, so "007" gives 7 seconds,
    // and text after the seconds is ignored.
    struct Case {
        const char* pszText;
        long long tExpected;
    } const cases[] = {
        {"2024-01-02 09:00:00", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-1-2 9:0:0", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"  2024-01-02   09:00:00", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-01-02\n\r09:00:00", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024- 01- 02\t09: 00: 00", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"+2024-+01-02 09:00:00", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-01-02 09:00:00 and more", LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-01-02 09:00:007", LocalTime(2024, 1, 2, 9, 0, 7)},
        {"1970-01-01 08:00:00", 0},
        {"2024-02-31 00:00:00", LocalTime(2024, 3, 2, 0, 0, 0)},  // day 31 passes, the conversion rolls it on
        {"2024-12-31 23:59:59", LocalTime(2024, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        INT64 t = -7;
        ASSERT_TRUE(ReadParamTime(c.pszText, t)) << c.pszText;
        EXPECT_EQ(t, c.tExpected) << c.pszText;
    }
}

TEST_F(ParamTime, InvalidValuesAreRefused) {
    // Some rows catch overflow: 4294967297 is 2^32 + 1, so a month cut to 32 bits would become 1
    // and pass as January.
    const char* const texts[] = {
        "",
        "1969-12-31 23:59:59",
        "2024-13-01 00:00:00",
        "2024-00-01 00:00:00",
        "2024-01-32 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-02 24:00:00",
        "2024-01-02 -1:00:00",
        "2024-01-02 09:60:00",
        "2024-01-02 09:00:60",
        "2024-01-02 09:00:-1",
        "1970-01-01 07:59:59",  // before 1970 in UTC: no conversion
        "3001-01-02 00:00:00",
        "2024/01/02 09:00:00",
        "2024-01-02T09:00:00",
        "2024-01-02 09:00",
        "2024-01-02",
        "2024 -01-02 09:00:00",
        "2024-01-02 09:00:",
        "2024-01-02 09:00:x",
        "-2024-01-02 09:00:00",
        "abc",
        "99999999999-01-02 09:00:00",
        "2024-4294967297-02 09:00:00",
        "2024-01-02 09:00:99999999999999999999",
    };
    for (const char* pszText : texts) {
        INT64 t = -7;
        EXPECT_FALSE(ReadParamTime(pszText, t)) << pszText;
        EXPECT_EQ(t, -7) << pszText;
    }
    // The scan stops at a NUL, as the C library's does.
    INT64 t = -7;
    // The explicit length 20 counts 10 date bytes, the NUL and 9 time bytes. Without it the
    // constructor would stop at the NUL, and this would only repeat the date-only case.
    EXPECT_FALSE(ReadParamTime(CString("2024-01-02\0 09:00:00", 20), t));
}

TEST_F(ParamTime, WritesTheParameterString) {
    CString strOut;
    ASSERT_TRUE(WriteParamString(LocalTime(2024, 1, 2, 9, 0, 0), 1, "200", "10", "0f8fad5b-d9cb-469f-a165-70867728950e",
                                 strOut));
    EXPECT_EQ(strOut,
              "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=0f8fad5b-d9cb-469f-a165-70867728950e");
    // The number boxes' texts go in as typed; the check state in decimal.
    ASSERT_TRUE(WriteParamString(0, 0, "", "1.5", "", strOut));
    // The same strOut is written again, so equality also shows that the earlier string is
    // replaced, not appended to. Empty texts keep their keys, leaving "_#F03=_#F04=".
    EXPECT_EQ(strOut, "_#F00=1.00_#F01=1970-01-01 08:00:00_#F02=0_#F03=_#F04=1.5_#F05=");
    ASSERT_TRUE(WriteParamString(0, -12, "0200", " 7", "x", strOut));
    EXPECT_EQ(strOut, "_#F00=1.00_#F01=1970-01-01 08:00:00_#F02=-12_#F03=0200_#F04= 7_#F05=x");
}

TEST_F(ParamTime, WriterRefusesATimeWithoutLocalTime) {
    CString strOut("unchanged");
    EXPECT_FALSE(WriteParamString(-1, 1, "200", "10", "id", strOut));
    EXPECT_EQ(strOut, "unchanged");
}
