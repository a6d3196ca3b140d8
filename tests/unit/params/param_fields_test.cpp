#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/rule_utility.h"

namespace {

const char* const kTaskId = "0f8fad5b-d9cb-469f-a165-70867728950e";
// As the panel writes it: F00 to F05.
const std::string kWritten = std::string("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=") + kTaskId;

std::vector<std::string> Fields(const CString& strText) {
    RuleUtility utility;
    CStringArray arr;
    arr.Add("stale");  // the result is cleared first
    utility.ParseParamFields(strText, arr);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString(), arr[i].GetLength());
    return out;
}

std::vector<std::string> Items(const CString& strText) {
    RuleUtility utility;
    CStringArray arr;
    arr.Add("stale");
    utility.ParseStatusItems(strText, arr);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString(), arr[i].GetLength());
    return out;
}

typedef std::vector<std::string> Values;

}  // namespace

TEST(ParamFields, EmptyTextGivesSevenEmptyValuesAndNoItems) {
    EXPECT_EQ(Fields(""), Values(7, ""));
    EXPECT_EQ(Items(""), Values());
    EXPECT_EQ(TaskIdOfParam(""), "");
    EXPECT_EQ(ParamAheadOfStatus(""), "");
}

TEST(ParamFields, WrittenStringReadsBack) {
    const CString strParam(kWritten.c_str());
    EXPECT_EQ(Fields(strParam), (Values{"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, ""}));
    EXPECT_EQ(Items(strParam), Values());
    EXPECT_EQ(TaskIdOfParam(strParam), kTaskId);
    EXPECT_EQ(ParamAheadOfStatus(strParam), strParam);
}

TEST(ParamFields, StatusSectionAppended) {
    const CString strParam((kWritten + "_#F06=3,a,b,").c_str());
    EXPECT_EQ(Fields(strParam), (Values{"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, "3,a,b,"}));
    EXPECT_EQ(Items(strParam), (Values{"3", "a", "b"}));
    EXPECT_EQ(TaskIdOfParam(strParam), kTaskId);
    EXPECT_EQ(ParamAheadOfStatus(strParam), kWritten.c_str());
}

TEST(ParamFields, OnlyCommaClosedTextIsAnItem) {
    struct Case {
        const char* pszStatus;
        Values items;
    } const cases[] = {
        {"3,a", {"3"}},
        {"3", {}},
        {"", {}},
        {",", {""}},
        {",,x,", {"", "", "x"}},
        {"2,2024/01/02_09:00:00,5,100.5000,", {"2", "2024/01/02_09:00:00", "5", "100.5000"}},
    };
    for (const Case& c : cases) {
        const std::string strParam = kWritten + "_#F06=" + c.pszStatus;
        EXPECT_EQ(Items(strParam.c_str()), c.items) << strParam;
        EXPECT_EQ(Fields(strParam.c_str())[6], c.pszStatus) << strParam;
    }
    // Commas ahead of the key belong to other values, not to the status.
    EXPECT_EQ(Items("_#F03=1,2,_#F06=x,"), Values{"x"});
}

// A key is exactly "_#F", two digits and "=": anything else is text of the
// value it stands in. A missing key lets the value before it run on to the
// next key that follows it in number, or to the end.
TEST(ParamFields, KeysMatchExactly) {
    struct Case {
        const char* pszText;
        Values values;
    } const cases[] = {
        {"_#F00=1.00_#F1=x_#F02=1", {"1.00_#F1=x_#F02=1", "", "1", "", "", "", ""}},
        {"_#F00=a#F01=b_#F02=c", {"a#F01=b_#F02=c", "", "c", "", "", "", ""}},
        {"_#F00=a_#F01=b_F02=c_#F03=d", {"a", "b_F02=c_#F03=d", "", "d", "", "", ""}},
        {"_#F00=a_#f01=b", {"a_#f01=b", "", "", "", "", "", ""}},
        {"_#F00=a_#F01b_#F01=c", {"a_#F01b", "c", "", "", "", "", ""}},
        {"_#F06=", Values(7, "")},
        {"_#F05", Values(7, "")},
        {"_#F0", Values(7, "")},
        {"_", Values(7, "")},
        {"no keys at all", Values(7, "")},
    };
    for (const Case& c : cases) EXPECT_EQ(Fields(c.pszText), c.values) << c.pszText;
    EXPECT_EQ(Items("_#F6=1,2,"), Values());
    EXPECT_EQ(Items("#F06=1,2,"), Values());
    EXPECT_EQ(TaskIdOfParam("_#F5=id"), "");
    EXPECT_EQ(ParamAheadOfStatus("a_#F6=b"), "a_#F6=b");
}

// Each key is searched from where the previous value started; a value that
// ends ahead of its start is empty.
TEST(ParamFields, RepeatedAndOutOfOrderKeys) {
    struct Case {
        const char* pszText;
        Values values;
    } const cases[] = {
        {"_#F01=b_#F00=a", {"", "", "", "", "", "", ""}},
        {"_#F00=a_#F00=b_#F01=c", {"a_#F00=b", "c", "", "", "", "", ""}},
        {"_#F00=x_#F03=y_#F01=z", {"x_#F03=y", "z", "", "", "", "", ""}},
        {"_#F00=a_#F02=c_#F01=b_#F03=d", {"a_#F02=c", "", "", "d", "", "", ""}},
        {"_#F06=s,_#F05=t", Values(7, "")},
        {"_#F05=t_#F06=s,_#F06=u,", {"", "", "", "", "", "t", "s,_#F06=u,"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Fields(c.pszText), c.values) << c.pszText;
    EXPECT_EQ(Items("_#F05=t_#F06=s,_#F06=u,"), (Values{"s", "_#F06=u"}));
    // The first F06 ends the task id, even ahead of F05.
    EXPECT_EQ(TaskIdOfParam("_#F05=t_#F06=s,_#F06=u,"), "t");
    EXPECT_EQ(TaskIdOfParam("_#F06=s,_#F05=t"), "");
    EXPECT_EQ(TaskIdOfParam("_#F05=a_#F05=b"), "a_#F05=b");
    EXPECT_EQ(ParamAheadOfStatus("_#F06=s,_#F05=t"), "");
    EXPECT_EQ(ParamAheadOfStatus("_#F05=t_#F06=s,_#F06=u,"), "_#F05=t");
}

// F06 is the last key: it runs to the end, whatever key follows it.
TEST(ParamFields, StatusRunsToTheEnd) {
    EXPECT_EQ(Fields("_#F06=1,_#F07=2,")[6], "1,_#F07=2,");
    EXPECT_EQ(Items("_#F06=1,_#F07=2,"), (Values{"1", "_#F07=2"}));
}

// Texts carry their length: a NUL inside is a byte like any other.
TEST(ParamFields, BytesAfterANulAreRead) {
    const char raw[] = "_#F00=a\0b_#F01=c_#F02=_#F03=_#F04=_#F05=_#F06=1,\0,";
    const CString strText(raw, static_cast<int>(sizeof raw - 1));
    const Values values = Fields(strText);
    EXPECT_EQ(values[0], std::string("a\0b", 3));
    EXPECT_EQ(values[1], "c");
    EXPECT_EQ(values[5], "");
    EXPECT_EQ(values[6], std::string("1,\0,", 4));
    EXPECT_EQ(Items(strText), (Values{"1", std::string("\0", 1)}));
}

// Inputs built to defeat naive scanning: many near-keys and repeated keys.
TEST(ParamFields, LargeAdversarialText) {
    std::string strText = "_#F00=";
    for (int i = 0; i < 100000; ++i) strText += "_#F0_#F00=_#F05=,";
    strText += "_#F06=";
    for (int i = 0; i < 100000; ++i) strText += "_#F06=x,";
    const CString strParam(strText.c_str());
    const Values values = Fields(strParam);
    ASSERT_EQ(values.size(), 7u);
    // F01 to F04 are missing: F00 runs to the end; F05 (its first key) runs to
    // the first F06, which runs to the end.
    const size_t nFirstStatus = strText.find("_#F06=");
    EXPECT_EQ(values[0].size(), strText.size() - 6);
    EXPECT_EQ(values[1], "");
    EXPECT_EQ(values[5], strText.substr(22, nFirstStatus - 22));
    EXPECT_EQ(values[6].size(), strText.size() - nFirstStatus - 6);
    const Values items = Items(strParam);
    EXPECT_EQ(items.size(), 100000u);
    EXPECT_EQ(items.front(), "_#F06=x");
    EXPECT_EQ(items.back(), "_#F06=x");
}

TEST(ParamKeys, FormAndSearch) {
    EXPECT_EQ(ParamKey(0), "_#F00=");
    EXPECT_EQ(ParamKey(6), "_#F06=");
    EXPECT_EQ(FindParamKey("ab_#F03=_#F03=", 3), 2);
    EXPECT_EQ(FindParamKey("ab_#F03=_#F03=", 3, 3), 8);
    EXPECT_EQ(FindParamKey("ab_#F03=_#F03=", 3, 9), -1);
    EXPECT_EQ(FindParamKey("ab_#F03=", 3, 100), -1);
    EXPECT_EQ(FindParamKey("ab_#F03=", 3, -1), -1);
    EXPECT_EQ(FindParamKey("__#F12=", 12), 1);
}
