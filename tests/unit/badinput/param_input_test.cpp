// Parameter strings as a host may hand them back, stored by an older version
// or damaged: the readers, the F01 time, and a task rebuilt from the string.
#include <climits>
#include <cmath>

#include "badinput_fixture.h"
#include "params/param_string.h"
#include "params/rule_utility.h"

using namespace badinput;

namespace {

// Texts(7) in the rows below is seven empty strings, the result for a text in which the field
// reader finds no value at all.
typedef std::vector<std::string> Texts;

// One stored string and what four separate readers make of it. The rows fill the members by
// position, so a new member belongs at the end, or each row has to change with it.
struct ReaderCase {
    const char* pszName;
    std::string strText;
    // Always seven entries: a key that is not found leaves an empty text in its place, so the
    // index stays the key's number.
    Texts arrValues;  // F00 .. F06
    // An item counts only once a comma closes it: "3,a" gives just "3", and "3" alone gives none.
    Texts arrItems;
    // From behind the first _#F05= up to the status section, or to the end without one.
    std::string strTaskID;
    std::string strAhead;  // the text ahead of the status section
};

// Builds the long inputs, n copies of s in a row; an n of zero or less gives an empty text.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(BadParamString, ReadersTakeEachKeyExactlyAsTheLayoutSays) {
    // The string without a status section. Rows that add one through ParamWith expect exactly this
    // text back as the part ahead of the status.
    const std::string strPanel = ParamWith("");
    const std::string strMany = "_#F06=" + Repeat("1,", 5000);
    // The readers are checked side by side because they may answer differently for one text. In
    // _#F03=_#F05=x_#F04=10_#F05=id the field reader gives "id" for F05, while TaskIdOfParam
    // starts at the first _#F05= and gives "x_#F04=10_#F05=id".
    const ReaderCase kCases[] = {
        {"empty", "", Texts(7), {}, "", ""},
        {"repeated key: the first one's value runs up to the next key",
         "_#F00=a_#F00=b_#F01=c",
         {"a_#F00=b", "c", "", "", "", "", ""},
         {},
         "",
         "_#F00=a_#F00=b_#F01=c"},
        {"out of order: a key before the previous start is not seen",
         "_#F03=5_#F00=1.00_#F01=t",
         {"1.00", "t", "", "", "", "", ""},
         {},
         "",
         "_#F03=5_#F00=1.00_#F01=t"},
        {"missing key: the value before runs on",
         "_#F00=1.00_#F03=200",
         {"1.00_#F03=200", "", "", "200", "", "", ""},
         {},
         "",
         "_#F00=1.00_#F03=200"},
        {"one-digit keys are no keys", "_#F0=1_#F3=200_#F6=3,a,", Texts(7), {}, "", "_#F0=1_#F3=200_#F6=3,a,"},
        {"a one-digit key belongs to the value it stands in",
         "_#F03=2_#F4=10",
         {"", "", "", "2_#F4=10", "", "", ""},
         {},
         "",
         "_#F03=2_#F4=10"},
        {"a value holding a later key",
         "_#F03=_#F05=x_#F04=10_#F05=id",
         {"", "", "", "_#F05=x", "", "id", ""},
         {},
         "x_#F04=10_#F05=id",
         "_#F03=_#F05=x_#F04=10_#F05=id"},
        {"status ahead of the task id", "_#F06=1,2,_#F05=id", Texts(7), {"1", "2"}, "", ""},
        {"status without its closing comma",
         ParamWith("3,a"),
         {"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, "3,a"},
         {"3"},
         kTaskId,
         strPanel},
        {"status of a count only",
         ParamWith("3"),
         {"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, "3"},
         {},
         kTaskId,
         strPanel},
        {"status of a count of 0",
         ParamWith("0,t,"),
         {"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, "0,t,"},
         {"0", "t"},
         kTaskId,
         strPanel},
        {"two status sections: the first runs to the end",
         ParamWith("1,a,") + "_#F06=2,b,",
         {"1.00", "2024-01-02 09:00:00", "1", "200", "10", kTaskId, "1,a,_#F06=2,b,"},
         {"1", "a", "_#F06=2", "b"},
         kTaskId,
         strPanel},
        {"five thousand items", strMany, {"", "", "", "", "", "", Repeat("1,", 5000)}, Texts(5000, "1"), "", ""},
    };
    // One instance serves all rows, so anything a call kept from the row before would show up as a
    // wrong value in the next.
    RuleUtility utility;
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const CString strText(c.strText.c_str());
        CStringArray arrValues, arrItems;
        // Both arrays start with an entry in them: a reader that appended without emptying its
        // array first would return "left over" ahead of the expected values.
        arrValues.Add("left over");
        arrItems.Add("left over");
        utility.ParseParamFields(strText, arrValues);
        utility.ParseStatusItems(strText, arrItems);
        EXPECT_EQ(Values(arrValues), c.arrValues);
        EXPECT_EQ(Values(arrItems), c.arrItems);
        EXPECT_EQ(std::string(TaskIdOfParam(strText).GetString()), c.strTaskID);
        EXPECT_EQ(std::string(ParamAheadOfStatus(strText).GetString()), c.strAhead);
    }
}

namespace {

// For a refused row tExpected is the start time the armed task shows, 0, and not what
// ReadParamTime writes, since it then writes nothing.
struct TimeCase {
    const char* pszValue;
    bool bValid;
    INT64 tExpected;
};

}  // namespace

// F01 back to a time: a task whose F01 is refused keeps its start time (0).
TEST_F(BadInputTask, ArmingTimesOutOfRangeOrMalformedAreRefused) {
    // The bounds follow from the fixture's zone, UTC+8: 1970-01-01 07:59:59 there is one second
    // before 0 in UTC, and 3001-01-01 08:00:00 is midnight UTC. February 2024 has 29 days, so its
    // day 31 lands two days on, on March 2.
    const TimeCase kCases[] = {
        {"2024-01-02 09:00:00", true, LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-1-2 9:0:0", true, LocalTime(2024, 1, 2, 9, 0, 0)},
        {" 2024-01-02\t09:00:00", true, LocalTime(2024, 1, 2, 9, 0, 0)},
        {"+2024-+01-+02 +09:+00:+00", true, LocalTime(2024, 1, 2, 9, 0, 0)},
        {"2024-01-02 09:00:00 and more", true, LocalTime(2024, 1, 2, 9, 0, 0)},
        // Day 31 of a short month passes the rules; the conversion moves it on.
        {"2024-02-31 09:00:00", true, LocalTime(2024, 3, 2, 9, 0, 0)},
        {"3000-12-31 23:59:59", true, LocalTime(3000, 12, 31, 23, 59, 59)},
        {"1969-12-31 23:59:59", false, 0},
        // Local 07:59:59 on the first day is before 1970 in UTC.
        {"1970-01-01 07:59:59", false, 0},
        {"3001-01-01 08:00:00", false, 0},
        {"2024-13-01 00:00:00", false, 0},
        {"2024-00-10 00:00:00", false, 0},
        {"2024-01-32 00:00:00", false, 0},
        {"2024-01-00 00:00:00", false, 0},
        {"2024-01-02 24:00:00", false, 0},
        {"2024-01-02 -1:00:00", false, 0},
        {"2024-01-02 09:60:00", false, 0},
        {"2024-01-02 09:00:60", false, 0},
        {"99999999999-01-01 00:00:00", false, 0},
        {"2024-01-02T09:00:00", false, 0},
        {"2024-01-0209:00:00", false, 0},
        {"2024-01-02 09:00", false, 0},
        {"2024/01/02 09:00:00", false, 0},
        {"", false, 0},
        {"abc", false, 0},
    };
    for (const TimeCase& c : kCases) {
        SCOPED_TRACE(c.pszValue);
        // No row expects -7, so a reader that stored 0 or a half-read time before refusing would
        // be caught.
        INT64 t = -7;
        EXPECT_EQ(ReadParamTime(c.pszValue, t), c.bValid);
        EXPECT_EQ(t, c.bValid ? c.tExpected : -7);  // untouched when refused
        // Arm releases the task of the previous row before it builds this one, so the reference
        // holds only until the next Arm; TearDown releases the last.
        CduVovidOvir_Pelk_POVCheckPrice& task = Arm(ParamWith("", c.pszValue));
        EXPECT_EQ(StatusOf(task).m_tStart, c.tExpected);
        // Whatever the time, the rest of the settings are read.
        ASSERT_EQ(task.ParamValues().GetSize(), 7);
        EXPECT_STREQ(task.ParamValues()[3].GetString(), "200");
        // A bad time does not refuse the whole string: the state is 1, as for a good one, and not
        // the 16 that an unusable status section leads to in the next test.
        EXPECT_EQ(task.GetState(), 1);
    }
}

namespace {

// The figures of a row hang together: nSentQty is nSentCount slices of 20, capped at 50, and
// nDispatched is nSentQty plus the lots in arrPending. With count 2 and one order of 10 that is 40
// + 10 = 50.
struct RestoreCase {
    const char* pszName;
    std::string strParam;
    // In the order of the string, which the comparison keeps to; none is above 20 lots.
    std::vector<Pending> arrPending;
    int nSentCount;
    int nSentQty;
    // 1 with nothing pending and lots still to go, 5 with orders pending, 8 once the sent lots
    // cover the total, 16 for a refused string.
    int nState;
    int nDispatched;
};

}  // namespace

// A task rebuilt from a stored string never takes more than the order's total
// (50 lots here, slices of 20), never orders below one lot, and reads every
// number without overflow.
TEST_F(BadInputTask, StatusSectionsNeverOrderBeyondTheTotal) {
    // Kept in a variable because the string is armed a second time after the loop, to count its
    // log lines.
    const std::string strThousands = ParamWith("0,t," + Repeat("1,1.0,", 5000));
    // Count 1 with three orders of 20 shows the cut: 20 lots are sent, 30 remain, so the first
    // order stays whole, the second shrinks to 10 and the third goes. The same number is treated
    // by its place: 99999999999 as a count refuses the string, as a quantity it becomes one slice
    // of 20. With the count 2147483647, count times slice is far beyond an int, yet the sent lots
    // must come out as 50.
    const RestoreCase kCases[] = {
        {"no status section", ParamWith(""), {}, 0, 0, 1, 0},
        // A section that cannot say what went out refuses the string.
        {"a count only: refused", ParamWith("3"), {}, 0, 0, 16, 0},
        {"one item: refused", ParamWith("3,a"), {}, 0, 0, 16, 0},
        {"count 0, no orders", ParamWith("0,t,"), {}, 0, 0, 1, 0},
        {"count 0, two orders", ParamWith("0,t,10,101.5,10,101.0,"), {{10, 101.5}, {10, 101.0}}, 0, 0, 5, 20},
        {"count 2 and the rest of the order", ParamWith("2,t,10,101.5,"), {{10, 101.5}}, 2, 40, 5, 50},
        {"count larger than the order", ParamWith("3,t,"), {}, 3, 50, 8, 50},
        {"largest count: completed, its order dropped", ParamWith("2147483647,t,10,1.0,"), {}, INT_MAX, 50, 8, 50},
        {"count beyond an int: refused", ParamWith("99999999999,t,10,1.0,"), {}, 0, 0, 16, 0},
        {"negative count: refused", ParamWith("-5,t,10,1.0,"), {}, 0, 0, 16, 0},
        {"negative and empty quantities dropped", ParamWith("1,t,-10,1.0,0,2.0,10,3.0,"), {{10, 3.0}}, 1, 20, 5, 30},
        {"huge quantity cut to one slice", ParamWith("0,t,99999999999,1.0,5,2.0,"), {{20, 1.0}, {5, 2.0}}, 0, 0, 5, 25},
        {"quantities past the total cut, then dropped",
         ParamWith("1,t,20,1.0,20,2.0,20,3.0,"),
         {{20, 1.0}, {10, 2.0}},
         1,
         20,
         5,
         50},
        {"huge prices kept; infinite, negative and no number text (read as 0) dropped",
         ParamWith("0,t,1,-5.5,1,1e308,1,abc,1,1e999,1,nan,"),
         {{1, 1e308}},
         0,
         0,
         5,
         1},
        {"a last item without its partner", ParamWith("1,t,20,1.0,20,"), {{20, 1.0}}, 1, 20, 5, 40},
        {"a value holding another key: F04 reads 10",
         "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F04=50_#F05=id_#F06=2,t,",
         {},
         2,
         40,
         1,
         40},
        {"five thousand orders of one lot", strThousands, std::vector<Pending>(50, Pending{1, 1.0}), 0, 0, 5, 50},
    };
    for (const RestoreCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        m_host.m_log.Clear();
        CduVovidOvir_Pelk_POVCheckPrice& task = Arm(c.strParam);
        // Reads the task that Arm has just stored in the fixture, so it has to come after it.
        EXPECT_EQ(PendingOrders(), c.arrPending);
        EXPECT_EQ(StatusOf(task).m_nSentCount, c.nSentCount);
        EXPECT_EQ(StatusOf(task).m_nSentQty, c.nSentQty);
        EXPECT_EQ(task.GetState(), c.nState);
        EXPECT_EQ(task.Lots().m_nLotsDispatched, c.nDispatched);
        // Nothing was handed to the host by the rebuild itself.
        EXPECT_TRUE(m_host.m_panel.Batches().empty());
    }
    // Each order that could not be rebuilt is in the log.
    m_host.m_log.Clear();
    // The last row of the loop armed this same string; without the emptied log its lines would be
    // counted too, 9900 in place of 4950.
    Arm(strThousands);
    int nDropped = 0;
    // Both the level and the text must match, so other lines the rebuild writes do not count.
    for (const SimLogLine& line : m_host.m_log.Lines())
        if (line.nLevel == 2 && line.strText.find("RestoreOrders - order of 1 lots dropped") != std::string::npos)
            ++nDropped;
    // 5000 orders of one lot against a total of 50 with nothing sent: 50 are kept and 4950
    // dropped, each with a line of its own.
    EXPECT_EQ(nDropped, 4950);
}
