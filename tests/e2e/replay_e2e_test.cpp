// pov-replay end to end: the command, in-process, loading the real plug-in
// through its two exports and driving it as the host does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "replay_run.h"
#include "sim/driver/host_driver.h"

namespace {

using nlohmann::json;

// What one in-process run left behind: its exit code, both output streams and, for a JSON run, one
// parsed object per line of standard output in the order written. nExit starts at -1 so that a
// result that was not filled in does not look like the success code 0.
struct Replay {
    int nExit = -1;
    std::string strOut;
    std::string strErr;
    std::vector<json> arrLines;  // with --json

    // Keeps the order of the stream, which is why the tests can pair the i-th order or prompt with
    // the i-th trigger. An object without an event field reads as an empty kind and matches none
    // of the names asked for.
    std::vector<json> Events(const std::string& strKind) const {
        std::vector<json> arr;
        for (const json& j : arrLines)
            if (j.value("event", "") == strKind) arr.push_back(j);
        return arr;
    }
    // Lots per order in the order they were sent. Comparing the whole vector with {20, 20, 10}
    // checks the number of orders, their sizes and their sequence at once. Each order event must
    // carry qty, because operator[] on a const json cannot add a missing key.
    std::vector<int> OrderQuantities() const {
        std::vector<int> arr;
        for (const json& j : Events("order")) arr.push_back(j["qty"].get<int>());
        return arr;
    }
    // The last summary event, or a null json when the run wrote none. A field looked up in that
    // null value is null as well, so a comparison with a number or a text fails as an ordinary
    // expectation instead of reading past an empty vector.
    json Summary() const {
        std::vector<json> arr = Events("summary");
        return arr.empty() ? json() : arr.back();
    }
};

std::string DataFile(const char* pszName) { return std::string(POV_E2E_DATA_DIR) + "/" + pszName; }

// Runs the command inside the test process, with the program name put in as argument 0. The argv
// pointers refer to the strings in arrArgs, so that vector must stay unchanged until RunReplay
// returns. With pStdin null the command gets an empty standard input and cannot hang waiting for a
// terminal.
Replay Invoke(std::vector<std::string> arrArgs, const std::string* pStdin = nullptr) {
    std::vector<const char*> arrArgv{"pov-replay"};
    for (const std::string& str : arrArgs) arrArgv.push_back(str.c_str());
    std::ostringstream out, err;
    std::istringstream in(pStdin ? *pStdin : std::string());
    // The buffer of std::cin belongs to the whole process, so two Invoke calls must not overlap in
    // different threads.
    std::streambuf* pOld = std::cin.rdbuf(in.rdbuf());
    Replay r;
    r.nExit = replay::RunReplay(static_cast<int>(arrArgv.size()), arrArgv.data(), out, err);
    // Put back before the local stream goes out of scope; std::cin would otherwise keep a pointer
    // to a destroyed buffer and the next reader would use it.
    std::cin.rdbuf(pOld);
    r.strOut = out.str();
    r.strErr = err.str();
    std::istringstream lines(r.strOut);
    std::string strLine;
    bool bJson = false;
    // Parsing depends on the exact argument --json. Without it the output is text for people, on
    // which json::parse would throw; with it each line must be one complete JSON value, so a stray
    // line of text on standard output fails the test.
    for (const std::string& str : arrArgs) bJson = bJson || str == "--json";
    while (bJson && std::getline(lines, strLine)) r.arrLines.push_back(json::parse(strLine));
    return r;
}

// UTF-8 of the plug-in's texts.
const char* const kWatching = "\xE6\xB4\x97\xE5\x83\xB9\xE4\xB8\xAD";   // 洗價中
const char* const kSending = "\xE9\x80\x81\xE5\x96\xAE\xE4\xB8\xAD";    // 送單中
const char* const kCompleted = "\xE5\xB7\xB2\xE5\xAE\x8C\xE6\x88\x90";  // 已完成

// Ten percent of a 200-lot step is 20 lots a slice. The order of 50 lots therefore goes out as 20,
// 20 and the 10 that are left, at three volumes that lie one step of 200 apart.
TEST(ReplayEndToEnd, BuiltInExampleReleasesTwentyTwentyAndTen) {
    Replay r = Invoke({"--json"});
    // Fatal, with the error text shown, because the lines below read the first and last events,
    // which a failed run may not have.
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    ASSERT_FALSE(r.arrLines.empty());
    EXPECT_EQ(r.arrLines.front()["event"], "header");
    EXPECT_EQ(r.arrLines.at(1)["event"], "armed");
    EXPECT_EQ(r.arrLines.back()["event"], "summary");
    const json armed = r.Events("armed").at(0);
    EXPECT_EQ(armed["task_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(armed["state"], 1);
    // F02 is 1 for direct sending (a run with --confirm has 0 there), F03 holds the step of 200
    // and F04 the 10 percent. The text searched for stops at F05= because the task id follows,
    // whose value is not known beforehand.
    EXPECT_NE(armed["param"].get<std::string>().find("_#F02=1_#F03=200_#F04=10_#F05="), std::string::npos)
        << armed["param"];

    std::vector<json> arrTriggers = r.Events("trigger");
    ASSERT_EQ(arrTriggers.size(), 3u);
    const long long arrVolumes[] = {2500, 2700, 2900};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrTriggers[i]["volume"], arrVolumes[i]);
        // Mode 1 is a trigger that sends directly; the runs with --confirm expect 2 here.
        EXPECT_EQ(arrTriggers[i]["mode"], 1);
        EXPECT_EQ(arrTriggers[i]["trigger_id"].get<std::string>().size(), 36u);
    }
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20, 10}));
    std::vector<json> arrOrders = r.Events("order");
    for (size_t i = 0; i < arrOrders.size(); ++i) {
        EXPECT_EQ(arrOrders[i]["side"], "B");
        EXPECT_EQ(arrOrders[i]["price"], 0.0);  // market
        // Sent directly, an order goes out at the record that triggered it, so both share seq and
        // trigger id. With a prompt answered later the id still matches but the order's seq is the
        // later one.
        EXPECT_EQ(arrOrders[i]["seq"], arrTriggers[i]["seq"]);
        EXPECT_EQ(arrOrders[i]["trigger_id"], arrTriggers[i]["trigger_id"]);
        // Stamped due from the moment of its record: the rule's clock is the
        // host's, however fast the day is replayed.
        EXPECT_EQ(arrOrders[i]["due"], arrOrders[i]["time"]) << "order " << i;
    }
    EXPECT_EQ(arrOrders.at(0)["time"], "09:03:22");

    // Watching, sending, watching again after each slice; completed at the end.
    std::vector<json> arrStates = r.Events("state");
    // Two at least, since the first and the last state are checked as different events.
    ASSERT_GE(arrStates.size(), 2u);
    EXPECT_EQ(arrStates.front()["state"], 1);
    EXPECT_EQ(arrStates.front()["text"], kWatching);
    // Sending is looked for anywhere in the list and not at a fixed position, because the task
    // goes through it with each slice and returns to watching in between.
    bool bSawSending = false;
    for (const json& j : arrStates)
        if (j["state"] == 5) {
            bSawSending = true;
            EXPECT_EQ(j["text"], kSending);
        }
    EXPECT_TRUE(bSawSending);
    EXPECT_EQ(arrStates.back()["state"], 8);
    EXPECT_EQ(arrStates.back()["text"], kCompleted);

    json summary = r.Summary();
    EXPECT_EQ(summary["state"], 8);
    EXPECT_EQ(summary["state_text"], kCompleted);
    EXPECT_EQ(summary["sent_count"], 3);
    EXPECT_EQ(summary["sent_qty"], 50);
    EXPECT_EQ(summary["pending"], 0);
    std::string strStatus = summary["status_param"];
    // F06 opens with the number of orders sent, the same 3 as sent_count. The characters after the
    // digit are part of the search so that a count such as 30 would not match.
    EXPECT_NE(strStatus.find("_#F06=3+,"), std::string::npos) << strStatus;
    EXPECT_TRUE(r.Events("error").empty());
}

// The same example without --json, checked by searching for pieces of text. The layout around the
// pieces may change, but the padding inside them, such as the spaces between "order" and the lots,
// is part of the match, so a change of column width must be made here too.
TEST(ReplayEndToEnd, HumanOutputShowsOrdersStatesAndTheTaskRow) {
    Replay r = Invoke({});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const std::string& s = r.strOut;
    EXPECT_NE(s.find("2330.TW"), std::string::npos);
    // A search does not count: one line of 20 lots satisfies the first piece although two are
    // expected. The number of orders and the total are covered by the "3 orders, 50 lots" check
    // further down.
    for (const char* psz : {"order    20 lots B  at market", "order    10 lots B  at market", "trigger  1 step"})
        EXPECT_NE(s.find(psz), std::string::npos) << psz << "\n" << s;
    EXPECT_NE(s.find(std::string("state    8 ") + kCompleted), std::string::npos) << s;
    // The condition text of the row, in UTF-8: 市場累積成交 200 張（口）.
    EXPECT_NE(s.find("\xE5\xB8\x82\xE5\xA0\xB4\xE7\xB4\xAF\xE7\xA9\x8D\xE6\x88\x90\xE4\xBA\xA4 200 "
                     "\xE5\xBC\xB5\xEF\xBC\x88\xE5\x8F\xA3\xEF\xBC\x89"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("_#F06=3+,"), std::string::npos);
    EXPECT_NE(s.find("3 orders, 50 lots; 0 pending"), std::string::npos) << s;
    // Three orders, each on a line of its own with the time of its record.
    EXPECT_NE(s.find("09:07:12"), std::string::npos);
}

// With --confirm and no answer given, each prompt is answered yes, so the slices must be the same
// as in direct sending. What differs is the way there: trigger mode 2, one prompt per trigger, and
// 0 instead of 1 in field F02.
TEST(ReplayEndToEnd, ConfirmationAnsweredYesReleasesEachSlice) {
    Replay r = Invoke({"--json", "--confirm"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrTriggers = r.Events("trigger");
    std::vector<json> arrPrompts = r.Events("prompt");
    ASSERT_EQ(arrTriggers.size(), 3u);
    ASSERT_EQ(arrPrompts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrTriggers[i]["mode"], 2);
        EXPECT_EQ(arrPrompts[i]["answer"], "yes");
        // The shared id is what ties an answer to the slice it releases; without it a yes could
        // release the orders of another trigger.
        EXPECT_EQ(arrPrompts[i]["trigger_id"], arrTriggers[i]["trigger_id"]);
    }
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20, 10}));
    bool bSawConfirming = false;
    // Tests one bit instead of comparing the whole number, so a state that has other bits set
    // beside the prompt bit counts too.
    for (const json& j : r.Events("state")) bSawConfirming = bSawConfirming || (j["state"].get<int>() & 2) != 0;
    EXPECT_TRUE(bSawConfirming);
    EXPECT_EQ(r.Summary()["state"], 8);
    EXPECT_EQ(r.Summary()["sent_qty"], 50);
    EXPECT_NE(r.Events("armed").at(0)["param"].get<std::string>().find("_#F02=0_"), std::string::npos);
}

// A refused slice must leave nothing behind: no order event, no sent lots, and no pending order
// that a later call could still send. The single "no" holds for all prompts of the run, however
// many open.
TEST(ReplayEndToEnd, ConfirmationAnsweredNoCancelsAndSendsNothing) {
    Replay r = Invoke({"--json", "--confirm", "--answer", "no"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrPrompts = r.Events("prompt");
    // Fatal, because the loop below would pass without checking anything if no prompt had opened.
    // Their exact number is left open here.
    ASSERT_FALSE(arrPrompts.empty());
    for (const json& j : arrPrompts) EXPECT_EQ(j["answer"], "no");
    EXPECT_TRUE(r.Events("order").empty());
    json summary = r.Summary();
    EXPECT_EQ(summary["sent_qty"], 0);
    EXPECT_EQ(summary["sent_count"], 0);
    EXPECT_EQ(summary["pending"], 0);
}

// Each restart rebuilds the task from its status string, so that string is all that carries the
// progress over. If it lost the count of sent orders, lots would go out twice; if it lost pending
// orders, they would be missing. The lists cover one restart, two, and four in one run.
TEST(ReplayEndToEnd, RestartInTheMiddleSendsEveryLotExactlyOnce) {
    for (const char* pszAt : {"6", "4", "6,11", "2,9,13,20"}) {
        Replay r = Invoke({"--json", DataFile("steady_2330.csv"), "--restart-at", pszAt});
        ASSERT_EQ(r.nExit, 0) << r.strErr;
        std::vector<json> arrRestarts = r.Events("restart");
        // One restart per list entry, and the entries are one more than the commas: "6" has none
        // and gives 1, "6,11" gives 2, "2,9,13,20" has three commas and gives 4.
        EXPECT_EQ(arrRestarts.size(), static_cast<size_t>(std::count(pszAt, pszAt + strlen(pszAt), ',') + 1)) << pszAt;
        for (const json& j : arrRestarts)
            EXPECT_NE(j["status_param"].get<std::string>().find("_#F06="), std::string::npos);
        EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20, 10})) << "restart at " << pszAt;
        // Each rebuilt task keeps the TaskId of the first.
        std::vector<json> arrArmed = r.Events("armed");
        // The first arming plus one for each rebuilt task. Fatal, since the loop compares each id
        // with the first element.
        ASSERT_EQ(arrArmed.size(), arrRestarts.size() + 1);
        for (const json& j : arrArmed) EXPECT_EQ(j["task_id"], arrArmed[0]["task_id"]);
        EXPECT_EQ(r.Summary()["state"], 8) << pszAt;
    }
}

// A completed task has to be recognised as complete from its stored string. If the rebuilt task
// took itself for a new one, it would start slicing the 50 lots again and a fourth order would
// follow the usual three.
TEST(ReplayEndToEnd, RestartAfterCompletionSendsNoMore) {
    Replay r = Invoke({"--json", DataFile("steady_2330.csv"), "--restart-at", "20"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20, 10}));
    // An upper bound instead of an exact figure; what was really sent is already pinned down by
    // the order events above.
    EXPECT_EQ(r.Summary()["sent_qty"].get<int>() <= 50, true);
}

TEST(ReplayEndToEnd, StopAndStartPauseTheTask) {
    // Triggers at record 4 (2,500); stopped after record 5 and started after
    // record 6: record 6 (2,700) would have triggered on the old base but is
    // turned away; the start takes a new base at record 7 (2,815 - 115), so the
    // next trigger is record 8 (2,900).
    Replay r = Invoke({"--json", "--stop-at", "5", "--start-at", "6"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<int> arrSeqs;
    for (const json& j : r.Events("trigger")) arrSeqs.push_back(j["seq"].get<int>());
    // The restarted task measures from its new base: 2,700 plus the step of 200 is 2,900, reached
    // at record 8. With the old base kept, record 7 would have triggered at 2,815.
    EXPECT_EQ(arrSeqs, (std::vector<int>{4, 8})) << "one trigger before the stop, one after the start";
    bool bStopped = false;
    // The stop is reported with the seq of the record after which it took effect, so state 0 has
    // to appear with 5 and not with 6.
    for (const json& j : r.Events("state")) bStopped = bStopped || (j["state"] == 0 && j["seq"] == 5);
    EXPECT_TRUE(bStopped);
    // Ten of the 50 lots stay unsent: the next step would end at 3,100, which the example does not
    // reach.
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20}));
}

// Exit code 2 means that the rule itself turned the settings down, as opposed to 1 for input the
// command cannot use. Each case runs twice, once for the JSON error event and once for the text
// output, and both must carry the message byte for byte.
TEST(ReplayEndToEnd, RefusalsExitWithTwoAndShowTheMessage) {
    struct Case {
        std::vector<std::string> arrArgs;
        const char* pszText;  // UTF-8 of the message box
    };
    const Case arrCases[] = {
        // 5021 市場累積成交張（口）數不得為空值
        {{"--step", ""},
         "\xE5\xB8\x82\xE5\xA0\xB4\xE7\xB4\xAF\xE7\xA9\x8D\xE6\x88\x90\xE4\xBA\xA4\xE5\xBC\xB5\xEF\xBC\x88\xE5\x8F\xA3"
         "\xEF\xBC\x89\xE6\x95\xB8\xE4\xB8\x8D\xE5\xBE\x97\xE7\x82\xBA\xE7\xA9\xBA\xE5\x80\xBC"},
        // 5023 不提供交易條件設定區之「拆單」、「每筆送出間隔」功能
        {{"--interval", "5"},
         "\xE4\xB8\x8D\xE6\x8F\x90\xE4\xBE\x9B\xE4\xBA\xA4\xE6\x98\x93\xE6\xA2\x9D\xE4\xBB\xB6\xE8\xA8\xAD\xE5\xAE\x9A"
         "\xE5\x8D\x80\xE4\xB9\x8B\xE3\x80\x8C\xE6\x8B\x86\xE5\x96\xAE\xE3\x80\x8D\xE3\x80\x81\xE3\x80\x8C\xE6\xAF\x8F"
         "\xE7\xAD\x86\xE9\x80\x81\xE5\x87\xBA\xE9\x96\x93\xE9\x9A\x94\xE3\x80\x8D\xE5\x8A\x9F\xE8\x83\xBD"},
        // 5024 POV 不支援「期貨複式單」與「選擇權複式單」
        {{"--type", "6"},
         "POV \xE4\xB8\x8D\xE6\x94\xAF\xE6\x8F\xB4\xE3\x80\x8C\xE6\x9C\x9F\xE8\xB2\xA8\xE8\xA4\x87\xE5\xBC\x8F\xE5\x96"
         "\xAE\xE3\x80\x8D\xE8\x88\x87\xE3\x80\x8C\xE9\x81\xB8\xE6\x93\x87\xE6\xAC\x8A\xE8\xA4\x87\xE5\xBC\x8F\xE5\x96"
         "\xAE\xE3\x80\x8D"},
        {{"--divide", "10"},
         "\xE4\xB8\x8D\xE6\x8F\x90\xE4\xBE\x9B\xE4\xBA\xA4\xE6\x98\x93\xE6\xA2\x9D\xE4\xBB\xB6\xE8\xA8\xAD\xE5\xAE\x9A"
         "\xE5\x8D\x80\xE4\xB9\x8B\xE3\x80\x8C\xE6\x8B\x86\xE5\x96\xAE\xE3\x80\x8D\xE3\x80\x81\xE3\x80\x8C\xE6\xAF\x8F"
         "\xE7\xAD\x86\xE9\x80\x81\xE5\x87\xBA\xE9\x96\x93\xE9\x9A\x94\xE3\x80\x8D\xE5\x8A\x9F\xE8\x83\xBD"},
    };
    for (const Case& c : arrCases) {
        // A copy, because the case's own arguments are needed again below without --json.
        std::vector<std::string> arrArgs = c.arrArgs;
        arrArgs.push_back("--json");
        Replay r = Invoke(arrArgs);
        EXPECT_EQ(r.nExit, 2) << arrArgs[0] << "\n" << r.strErr;
        std::vector<json> arrErrors = r.Events("error");
        // Fatal, since the next line reads the first error. It also makes sure that one refusal is
        // reported once.
        ASSERT_EQ(arrErrors.size(), 1u) << arrArgs[0] << "\n" << r.strOut;
        EXPECT_EQ(arrErrors[0]["text"], c.pszText) << arrArgs[0];
        EXPECT_TRUE(r.Events("armed").empty());
        EXPECT_TRUE(r.Events("order").empty());

        // The person's output shows the same text.
        Replay t = Invoke(c.arrArgs);
        EXPECT_EQ(t.nExit, 2);
        EXPECT_NE(t.strOut.find(c.pszText), std::string::npos) << t.strOut;
    }
}

TEST(ReplayEndToEnd, BadInputExitsWithOneAndNamesTheLine) {
    Replay r = Invoke({"--json", DataFile("bad_line.csv")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strErr.find("line 4: price 'six hundred' is not a decimal number"), std::string::npos) << r.strErr;
    EXPECT_TRUE(r.strOut.empty()) << "nothing is armed before the whole file is read";

    // The last line has three of the four fields. Read through "-", the ticks have no file name,
    // so the message must say "standard input" in its place.
    const std::string strTicks = "time,price,volume,last\n090005,600,2305,5\n090006,600,2306\n";
    Replay s = Invoke({"-"}, &strTicks);
    EXPECT_EQ(s.nExit, 1);
    EXPECT_NE(s.strErr.find("standard input: line 3: 3 fields"), std::string::npos) << s.strErr;

    EXPECT_EQ(Invoke({DataFile("no_such_file.csv")}).nExit, 1);
    // A path that starts with a slash is a file on both systems (on Windows,
    // rooted on the current drive), never an option written the Windows way.
    Replay rooted = Invoke({"--json", std::string(POV_E2E_DATA_ROOTED) + "/bad_line.csv"});
    EXPECT_NE(rooted.strErr.find("line 4: price 'six hundred'"), std::string::npos) << rooted.strErr;
    EXPECT_EQ(Invoke({"--product", "NOPE.XX"}).nExit, 1);
    EXPECT_EQ(Invoke({"--qty", "many"}).nExit, 1);
    // A price the symbol's integer units cannot hold.
    const std::string strHuge = "time,price,volume,last\n090005,99999999,2305,5\n";
    // The number is a well-formed decimal, so it gets through parsing and must be stopped by the
    // range check that follows; the message still has to name its line.
    Replay h = Invoke({"-"}, &strHuge);
    EXPECT_EQ(h.nExit, 1);
    EXPECT_NE(h.strErr.find("line 2: price '99999999'"), std::string::npos) << h.strErr;
}

// The smallest day that triggers: the base is 2,305 - 5 = 2,300 and one step above it is 2,500,
// which the second record meets exactly. Reaching the step is enough, it need not be passed, so
// one slice of 20 lots goes out.
TEST(ReplayEndToEnd, TicksFromStandardInput) {
    const std::string strTicks = "time,price,volume,last\n090005,600,2305,5\n090010,600,2500,195\n";
    Replay r = Invoke({"--json", "-"}, &strTicks);
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20}));
}

// With a lot of one share the 300 units are 300 lots, and 10 percent of a 1,000-lot step is 100,
// so three slices complete the order. The log goes to standard error through "--log -", which
// keeps standard output pure JSON and lets the last check read the refusals.
TEST(ReplayEndToEnd, RealTickFileFormatWithPreMarketTrades) {
    Replay r = Invoke({"--json", DataFile("us_trades.csv"), "--product", "IBM.US", "--lot-unit", "1", "--qty", "300",
                       "--step", "1000", "--percent", "10", "--price", "182.5", "--side", "S", "--log", "-"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrTriggers = r.Events("trigger");
    ASSERT_EQ(arrTriggers.size(), 3u);
    // No trade before 09:30 counts: the base is the volume before 09:30:00's trade.
    EXPECT_EQ(arrTriggers[0]["seq"], 8);
    EXPECT_EQ(arrTriggers[0]["volume"], 6700);
    EXPECT_EQ(arrTriggers[1]["volume"], 7700);
    EXPECT_EQ(arrTriggers[2]["volume"], 8700);
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{100, 100, 100}));
    for (const json& j : r.Events("order")) {
        EXPECT_EQ(j["side"], "S");
        EXPECT_DOUBLE_EQ(j["price"].get<double>(), 182.5);
    }
    EXPECT_EQ(r.Summary()["state"], 8);
    // The pre-market records were refused by the session check, in the log.
    EXPECT_NE(r.strErr.find("CheckTime Fail - Symbol:IBM.US Time:40030"), std::string::npos) << r.strErr;
}

// The built-in trades lie outside 10:00 to 11:00. If the option added a session to the data set's
// own instead of replacing them, the usual triggers would appear. A task that sees no trade in
// session is no error: it ends still watching, in state 1.
TEST(ReplayEndToEnd, SessionOptionReplacesTheDataSetsSessions) {
    Replay r = Invoke({"--json", "--session", "1000-1100"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_TRUE(r.Events("trigger").empty());
    EXPECT_EQ(r.Summary()["state"], 1);
}

// No --lot-unit is given, so the 500 units must come from the data set: with lots of 1,000 the
// same quantity would be 5 lots and the order check would fail.
TEST(ReplayEndToEnd, AnotherDataSetGivesSymbolSessionsAndLotUnit) {
    // 7777.XX trades from 13:00 in lots of 500: 5,000 units are 10 lots; the
    // 12:59:59 trade does not count, so the base is 1,000 and 1,300 triggers.
    Replay r = Invoke({"--json", DataFile("afternoon_ticks.csv"), "--symbols", DataFile("afternoon_set.txt"),
                       "--product", "7777.XX", "--qty", "5000", "--price", "10.5"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrTriggers = r.Events("trigger");
    // The first slice (20 lots) is more than the order: the 10 lots go at once.
    ASSERT_EQ(arrTriggers.size(), 1u);
    EXPECT_EQ(arrTriggers[0]["volume"], 1300);
    EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{10}));
    EXPECT_DOUBLE_EQ(r.Events("order").at(0)["price"].get<double>(), 10.5);
    EXPECT_EQ(r.Summary()["state"], 8);
    EXPECT_EQ(r.Summary()["sent_qty"], 10);
    // The default set has no such symbol.
    EXPECT_EQ(Invoke({DataFile("afternoon_ticks.csv"), "--product", "7777.XX"}).nExit, 1);
}

// The stored string stands for a task in mid-order: 50 lots in total, 20 of them sent, 20 pending
// and 10 not yet triggered. The rebuilt task must take over the id in F05 and finish the rest
// without repeating what went before.
TEST(ReplayEndToEnd, StoredParameterStringRebuildsItsPendingOrders) {
    // A stored string with one order sent and one pending order of 20 lots at 601.
    const std::string strParam =
        "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10"
        "_#F05=0f5c1d2e-3a4b-4c5d-8e9f-a0b1c2d3e4f5_#F06=1,2024/01/02_09:00:00,20,601.0000,";
    Replay r = Invoke({"--json", "--param", strParam});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(r.Events("armed").at(0)["task_id"], "0f5c1d2e-3a4b-4c5d-8e9f-a0b1c2d3e4f5");
    std::vector<json> arrOrders = r.Events("order");
    ASSERT_FALSE(arrOrders.empty());
    // Seq 0 is before the first record: the rebuilt order is already due and must not wait for a
    // trade. It keeps its stored price of 601 instead of taking the price of this run.
    EXPECT_EQ(arrOrders[0]["seq"], 0);
    EXPECT_EQ(arrOrders[0]["qty"], 20);
    EXPECT_DOUBLE_EQ(arrOrders[0]["price"].get<double>(), 601.0);
    int nTotal = 0;
    for (int n : r.OrderQuantities()) nTotal += n;
    // This run may send 30 lots, the pending 20 and the last 10. A total of 50 here would mean
    // that the rebuilt task forgot the slice sent earlier.
    EXPECT_EQ(nTotal + 20, 50) << "one slice had been sent before the string was stored";
}

// Looks for the closing tag as well as the opening one, so that a plot cut off while it was
// written fails the test.
TEST(ReplayEndToEnd, PlotIsWritten) {
    const std::string strPlot = ::testing::TempDir() + "replay_e2e_plot.svg";
    Replay r = Invoke({"--plot", strPlot});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::ifstream in(strPlot, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("<svg"), std::string::npos);
    EXPECT_NE(ss.str().find("</svg>"), std::string::npos);
}

}  // namespace

namespace {

// Behind the count and the time, F06 holds two items per pending order, lots and price. The string
// with 3, the time, 10, 101.5000, 10 and 101.0000 has six items, which gives (6 - 2) / 2 = 2. A
// missing or cut-short section counts as none, and the comma at the end does not start another
// item.
TEST(HostDriver, CountsThePendingOrdersOfAStatusString) {
    struct Case {
        const char* pszParam;
        int nPending;
    };
    const Case arrCases[] = {
        {"_#F00=1.00_#F05=x", 0},
        {"_#F00=1.00_#F05=x_#F06=3,2024/01/02_09:00:00,", 0},
        {"_#F05=x_#F06=3,2024/01/02_09:00:00,10,101.5000,", 1},
        {"_#F05=x_#F06=3,2024/01/02_09:00:00,10,101.5000,10,101.0000,", 2},
        {"_#F06=", 0},
        {"_#F06=1,", 0},
    };
    for (const Case& c : arrCases) EXPECT_EQ(PendingInStatusParam(c.pszParam), c.nPending) << c.pszParam;
}

// Prompts are numbered from 0. Three answers are given, so numbers 0 to 2 take their own and
// numbers 3 and 4 repeat the last one, a no. The middle answer differs from its neighbours so that
// an index off by one shows.
TEST(HostDriver, PromptsTakeTheAnswersInTurnAndTheLastOneAfterThem) {
    const DriverAnswerPolicy policy{{false, true, false}, 0};
    const bool arrExpected[] = {false, true, false, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(policy.AnswerOf(i), arrExpected[i]) << "prompt " << i;
    // An empty list has no last answer to repeat, so this case needs a rule of its own.
    const DriverAnswerPolicy none{{}, 0};
    EXPECT_TRUE(none.AnswerOf(0)) << "no answers given: yes";
}

}  // namespace

// What tripped a new user, one test each.
namespace {

bool Has(const std::string& strText, const std::string& strPart) { return strText.find(strPart) != std::string::npos; }

// With the base of 2,610 one step ends at 2,810, just below the 2,815 of record 7. The following
// step would end above 3,000, so the example closes with most of the order unsent and the task
// still watching, which is why the last state is 1 and not 8.
TEST(ReplayNewUser, StartAtKeepsTheArmedTaskIdleUntilThen) {
    // Idle until after record 5: the base is taken at record 6 (2,700 - 90 =
    // 2,610), so the first trigger is record 7 (2,815), not record 4.
    Replay r = Invoke({"--json", "--start-at", "5"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrTriggers = r.Events("trigger");
    ASSERT_FALSE(arrTriggers.empty());
    EXPECT_EQ(arrTriggers[0]["seq"], 7);
    for (const json& j : r.Events("order")) EXPECT_GT(j["seq"].get<int>(), 5);
    std::vector<json> arrStates = r.Events("state");
    ASSERT_FALSE(arrStates.empty());
    EXPECT_EQ(arrStates.back()["state"], 1);
    // State 0 at seq 0 shows that the task was armed and left idle before any record; without this
    // check a task started at once and stopped again could look the same.
    bool bIdle = false;
    for (const json& j : arrStates) bIdle = bIdle || (j["seq"] == 0 && j["state"] == 0);
    EXPECT_TRUE(bIdle) << "armed, not started";
}

// A list option takes one word, and further values come by comma or by repeating the option. If it
// went on collecting words, the file name behind it would be read as a record number and the wrong
// ticks, or none, would be replayed.
TEST(ReplayNewUser, ListOptionsLeaveTheTickFileAlone) {
    const std::string strFile = DataFile("steady_2330.csv");
    for (const std::vector<std::string>& arrArgs :
         {std::vector<std::string>{"--restart-at", "3", strFile},
          std::vector<std::string>{"--restart-at", "3,8", strFile},
          std::vector<std::string>{"--restart-at", "3", "--restart-at", "8", strFile},
          std::vector<std::string>{"--stop-at", "3", "--start-at", "4", strFile}}) {
        std::vector<std::string> arrWithJson = arrArgs;
        // Put in front, because at the end it would come after the file name, and between option
        // and file it would hide the very case being tested.
        arrWithJson.insert(arrWithJson.begin(), "--json");
        Replay r = Invoke(arrWithJson);
        ASSERT_EQ(r.nExit, 0) << arrArgs[0] << " " << arrArgs[1] << "\n" << r.strErr;
        EXPECT_EQ(r.OrderQuantities(), (std::vector<int>{20, 20, 10})) << arrArgs[1];
    }
    // The quantities alone would not show a dropped value, since a restart leaves them unchanged.
    // Counting the restart events proves that both 3 and 8 were acted on.
    Replay r = Invoke({"--json", "--restart-at", "3,8", strFile});
    EXPECT_EQ(r.Events("restart").size(), 2u);
}

// Zero, negative and fractional quantities all share one message, which states the permitted range
// instead of the parser's complaint. For a list with one bad entry, such as "2,x", the message
// quotes that entry alone.
TEST(ReplayNewUser, RangeErrorsSayTheRangeInWords) {
    struct Case {
        std::vector<std::string> arrArgs;
        const char* pszMessage;
    };
    const Case arrCases[] = {
        {{"--qty", "0"}, "--qty must be a whole number of units, at least 1"},
        {{"--qty", "-5"}, "--qty must be a whole number of units, at least 1"},
        {{"--qty", "2.5"}, "--qty must be a whole number of units, at least 1"},
        {{"--lot-unit", "0"}, "--lot-unit must be a whole number of units, at least 1"},
        {{"--stop-at", "-1"}, "--stop-at takes record numbers"},
        {{"--restart-at", "2,x"}, "'x' is not one"},
        {{"--answer-after", "-1", "--confirm"}, "--answer-after must be a whole number of records"},
        {{"--price", "0"}, "--price must be a price above 0"},
    };
    for (const Case& c : arrCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 1) << c.arrArgs[0];
        EXPECT_TRUE(Has(r.strErr, c.pszMessage)) << c.arrArgs[0] << "\n" << r.strErr;
        // A length limit keeps the answer to one short sentence; a full usage text printed with it
        // would exceed 200 characters.
        EXPECT_LT(r.strErr.size(), 200u) << r.strErr;
        EXPECT_TRUE(r.strOut.empty());
    }
}

// Help that was asked for is a success: exit code 0 and the text on standard output. The test ties
// down the terms a user must find, above all that the quantity is in units while step and orders
// are in lots, and keeps the code's member names out.
TEST(ReplayNewUser, HelpSpeaksToATrader) {
    Replay r = Invoke({"--help"});
    ASSERT_EQ(r.nExit, 0);
    for (const char* pszMember : {"m_nVol", "m_eType", "m_nVolDivide", "m_nInterval"})
        EXPECT_FALSE(Has(r.strOut, pszMember)) << pszMember;
    for (const char* pszWords :
         {"in the product's units (shares), not lots", "STEP and the orders are in lots", "0 stock",
          "3 and 6 are two-leg orders, which the rule refuses", "--sweep-step", "--date", "--answer-after"})
        EXPECT_TRUE(Has(r.strOut, pszWords)) << pszWords << "\n" << r.strOut;
}

// These arguments are well formed but cannot lead to a useful run. They must be found before the
// first line of output, so the plot path is tried at the start and not after the whole replay, and
// 999 units are refused because they make zero lots of 1,000.
TEST(ReplayNewUser, InputThatCannotWorkIsRefusedBeforeTheReplay) {
    struct Case {
        std::vector<std::string> arrArgs;
        const char* pszMessage;
    };
    const Case arrCases[] = {
        {{"--param", "garbage"}, "--param is not a stored parameter string"},
        {{"--plot", "/nonexistent/x.svg"}, "--plot /nonexistent/x.svg: cannot be written"},
        {{"--qty", "999"}, "--qty 999 is less than one lot of 2330.TW (1,000 units)"},
        // An unknown product lists what the data set knows.
        {{"--product", "NOPE.XX"}, "knows 2330.TW, TXF.TF, TXO.TF, 6999.TE, IBM.US, AIG.US"},
    };
    for (const Case& c : arrCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 1) << c.arrArgs[0];
        EXPECT_TRUE(Has(r.strErr, c.pszMessage)) << c.arrArgs[0] << "\n" << r.strErr;
        EXPECT_TRUE(r.strOut.empty()) << "nothing replayed: " << r.strOut;
    }
}

// The built-in example has nine records, so an action set for record 50 does not happen. The run
// is still valid and ends with 0, and the warning is what tells the user that the option had no
// effect.
TEST(ReplayNewUser, HostActionsPastTheEndAreWarnedOf) {
    for (const char* pszOption : {"--stop-at", "--start-at", "--restart-at"}) {
        Replay r = Invoke({"--json", pszOption, "50"});
        EXPECT_EQ(r.nExit, 0) << pszOption;
        EXPECT_TRUE(Has(r.strErr, std::string("warning: ") + pszOption + " 50: the ticks have only 9 records"))
            << r.strErr;
    }
    // The boundary: record 9 is the last one and a stop after it still takes place, so there is
    // nothing to warn of.
    Replay r = Invoke({"--json", "--stop-at", "9"});
    EXPECT_FALSE(Has(r.strErr, "warning")) << r.strErr;
}

TEST(ReplayNewUser, TheSummarySaysHowTheOrderEnded) {
    struct Case {
        std::vector<std::string> arrArgs;
        const char* pszOutcome;
        int nUnsent;
        const char* pszText;
    };
    // The unsent lots follow from slices of 20. An order of 500,000 units is 500 lots and three
    // slices leave 440; a stop after record 5 comes after one slice and leaves 30 of 50. The
    // stored string has 2 sent orders, or 40 lots, so its last 10 complete the order.
    const Case arrCases[] = {
        {{}, "completed", 0, "completed: every lot was sent"},
        {{"--confirm", "--answer", "no"}, "cancelled", 50, "ended with 50 of 50 lots unsent: cancelled (1 prompt"},
        {{"--qty", "500000"}, "data_ended", 440, "ended with 440 of 500 lots unsent: the ticks ended"},
        {{"--stop-at", "5"}, "stopped", 30, "ended with 30 of 50 lots unsent: stopped"},
        {{"--interval", "5"}, "refused", 50, "ended with 50 of 50 lots unsent: refused"},
        // A task rebuilt with 40 lots sent before: the 10 left complete it.
        {{"--param",
          "_#F00=1.00_#F01=2026-12-31 09:00:05_#F02=1_#F03=200_#F04=10_#F05=6f1c2a3b-4d5e-4f60-8a7b-"
          "9c0d1e2f3a4b_#F06=2,2026/12/31_09:00:05,"},
         "completed",
         0,
         "completed: every lot was sent, 40 of them before this run"},
    };
    for (const Case& c : arrCases) {
        std::vector<std::string> arrArgs = c.arrArgs;
        arrArgs.push_back("--json");
        Replay r = Invoke(arrArgs);
        // The exit code is not checked here because it differs between the cases: the refused one
        // ends with 2. A summary is expected from each of them, the refused one included.
        json summary = r.Summary();
        EXPECT_EQ(summary["outcome"], c.pszOutcome) << r.strOut;
        EXPECT_EQ(summary["unsent_lots"], c.nUnsent) << c.pszOutcome;
        Replay t = Invoke(c.arrArgs);
        EXPECT_TRUE(Has(t.strOut, c.pszText)) << c.pszOutcome << "\n" << t.strOut;
    }
}

// The one date given must reach both stored formats, with dashes in F01 and with slashes in F06,
// each joined to the time of the first record. The last check uses 29 February 2013, well formed
// but not in the calendar.
TEST(ReplayNewUser, TheDateOptionSetsTheDayOfTheStatusStrings) {
    Replay r = Invoke({"--json", "--date", "2013-10-07"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    // Armed at the moment of the first record, on the day given.
    std::string strParam = r.Events("armed").at(0)["param"];
    EXPECT_TRUE(Has(strParam, "_#F01=2013-10-07 09:00:05_")) << strParam;
    std::string strStatus = r.Summary()["status_param"];
    EXPECT_TRUE(Has(strStatus, "_#F06=3+,2013/10/07_09:00:05,U50000;0;1000;,")) << strStatus;
    EXPECT_EQ(r.Events("header").at(0)["date"], "2013-10-07");
    EXPECT_EQ(Invoke({"--date", "2013-02-29"}).nExit, 1);
}

TEST(ReplayNewUser, PricesHaveTheProductsDecimals) {
    Replay r = Invoke({"--price", "48.5"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_TRUE(Has(r.strOut, "limit 48.50")) << r.strOut;
    EXPECT_TRUE(Has(r.strOut, "order    20 lots B  at 48.50 (limit)")) << r.strOut;
    // The space behind the number is what makes this check work: "48.50 " does not contain "48.5
    // ", so it catches a price printed with one decimal and leaves the correct form alone.
    EXPECT_FALSE(Has(r.strOut, "48.5 ")) << r.strOut;
}

// The gloss is added in the text output alone. The JSON summary must keep the plug-in's text
// unchanged, because a program reading it compares that text as it stands.
TEST(ReplayNewUser, StateTextsGetAnEnglishGlossBesideThem) {
    Replay t = Invoke({"--confirm"});
    for (const std::string& strLine :
         {std::string(kWatching) + " (watching the market)", std::string(kSending) + " (sending)",
          std::string(kCompleted) + " (completed)", std::string("\xE6\x8F\x90\xE7\xA4\xBA (prompt before sending)")})
        EXPECT_TRUE(Has(t.strOut, strLine)) << strLine << "\n" << t.strOut;
    // The plug-in's own texts stay as they are.
    Replay j = Invoke({"--json"});
    EXPECT_EQ(j.Summary()["state_text"], kCompleted);
}

TEST(ReplayNewUser, LooseDataIsRefused) {
    // An end before the start is refused, not taken for a session that runs past midnight.
    Replay reversed = Invoke({"--session", "1600-0930"});
    EXPECT_EQ(reversed.nExit, 1);
    EXPECT_TRUE(Has(reversed.strErr, "ends before it starts")) << reversed.strErr;

    // Two definitions of one symbol are an error even if one of them would do, since otherwise the
    // order in the file would silently decide which sessions and lot unit apply. The message gives
    // both lines so that the user can compare them.
    Replay twice = Invoke({"--symbols", DataFile("duplicate_set.txt"), "--product", "7777.XX"});
    EXPECT_EQ(twice.nExit, 1);
    EXPECT_TRUE(Has(twice.strErr, "symbol 7777.XX is defined twice, on lines 3 and 5")) << twice.strErr;

    // A bad field of 100,000 characters: its start and its length, not all of it.
    const std::string strTicks = "time,price,volume,last\n090005," + std::string(100000, '7') + "x,2305,5\n";
    Replay huge = Invoke({"-"}, &strTicks);
    EXPECT_EQ(huge.nExit, 1);
    EXPECT_TRUE(Has(huge.strErr, "line 2: price '7777")) << huge.strErr.substr(0, 200);
    EXPECT_TRUE(Has(huge.strErr, "(100001 characters)")) << huge.strErr.substr(0, 200);
    EXPECT_LT(huge.strErr.size(), 300u);
}

// The log line proves that the value arrived: its last four characters are shown and the eleven
// before them are replaced by asterisks.
TEST(ReplayNewUser, TheTradeKeyReachesThePlugInAndIsSeenMasked) {
    Replay r = Invoke({"--trade-key", "K3Y-SECRET-7788", "--log", "-"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_TRUE(Has(r.strErr, "m_strTradeKEY:***********7788 ")) << r.strErr;
    // Both streams are searched, because the log and the replay's own output are written
    // separately.
    EXPECT_FALSE(Has(r.strErr + r.strOut, "K3Y-SECRET")) << "the key in the clear";
}

// Whether a rebuilt task prompts is decided by F02 in the stored string, 0 here, and not by
// --confirm, which is absent. The answer given on the command line must still be used for those
// prompts.
TEST(ReplayNewUser, AnswersApplyToATaskRebuiltInPromptMode) {
    const std::string strParam =
        "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=0_#F03=200_#F04=10_#F05=0f5c1d2e-3a4b-4c5d-8e9f-a0b1c2d3e4f5";
    Replay r = Invoke({"--json", "--param", strParam, "--answer", "no"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrPrompts = r.Events("prompt");
    ASSERT_FALSE(arrPrompts.empty());
    for (const json& j : arrPrompts) EXPECT_EQ(j["answer"], "no");
    EXPECT_TRUE(r.Events("order").empty());
    // A stored string that sends directly opens no prompt: the answers are not used.
    std::string strDirect = strParam;
    // Seven characters are replaced by seven, so the fields behind F02 stay as they were and the
    // two runs differ in the send mode alone.
    strDirect.replace(strDirect.find("_#F02=0"), 7, "_#F02=1");
    Replay d = Invoke({"--param", strDirect, "--answer", "no"});
    EXPECT_EQ(d.nExit, 0);
    EXPECT_TRUE(Has(d.strErr, "warning: --param sends directly")) << d.strErr;
}

TEST(ReplayNewUser, PromptsAnsweredLaterAndInTurn) {
    // Triggers at records 4, 6 and 8. Each prompt is answered two records
    // after it opened: the first (yes) at record 6, after record 6 opened the
    // second, which is answered no at record 8; the third is still open when
    // the ticks end.
    Replay r = Invoke({"--json", "--confirm", "--answers", "yes,no", "--answer-after", "2"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrTriggers = r.Events("trigger");
    std::vector<json> arrPrompts = r.Events("prompt");
    ASSERT_EQ(arrTriggers.size(), 3u);
    // A prompt event is written when the prompt is answered, not when it opens. That is why three
    // triggers go with two prompt events: the one opened at record 8 would be answered at record
    // 10, and the ticks end before.
    ASSERT_EQ(arrPrompts.size(), 2u);
    const int arrOpened[] = {4, 6}, arrAnswered[] = {6, 8};
    const char* const arrAnswers[] = {"yes", "no"};
    for (size_t i = 0; i < 2; ++i) {
        // The event carries both moments, opened_seq for the trigger and seq for the answer, which
        // lie the two records of --answer-after apart.
        EXPECT_EQ(arrPrompts[i]["opened_seq"], arrOpened[i]);
        EXPECT_EQ(arrPrompts[i]["seq"], arrAnswered[i]);
        EXPECT_EQ(arrPrompts[i]["answer"], arrAnswers[i]);
        EXPECT_EQ(arrPrompts[i]["trigger_id"], arrTriggers[i]["trigger_id"]);
    }
    // The second trigger came while the first prompt was still open, and
    // nothing reached the panel before the first answer.
    EXPECT_EQ(arrTriggers[1]["seq"], 6);
    // The yes releases the first prompt's 20 lots and nothing else: the
    // second prompt's order waits for its own answer, and its no cancels it.
    std::vector<json> arrOrders = r.Events("order");
    ASSERT_EQ(arrOrders.size(), 1u);
    EXPECT_EQ(arrOrders[0]["seq"], 6);
    EXPECT_EQ(arrOrders[0]["qty"], 20);
    EXPECT_EQ(arrOrders[0]["trigger_id"], arrTriggers[0]["trigger_id"]);
    EXPECT_EQ(r.Summary()["sent_lots"], 20);
}

}  // namespace

// The execution summary against figures worked out by hand (summary_ticks.csv).
namespace {

// The setting shared by the summary tests: 50 percent of a 100-lot step, so 50 lots a step. The
// quantity has a parameter of its own because the command refuses an option given twice, so a
// second --qty in arrMore would end the run with an error instead of replacing the first.
Replay SummaryReplay(std::vector<std::string> arrMore, const char* pszQty = "300") {
    std::vector<std::string> arrArgs = {
        "--json", DataFile("summary_ticks.csv"), "--product", "IBM.US", "--qty", pszQty, "--step", "100", "--percent",
        "50"};
    arrArgs.insert(arrArgs.end(), arrMore.begin(), arrMore.end());
    return Invoke(arrArgs);
}

// Counted from the base, the traded lots run 50, 100, 150, 500, 600. Triggers fall at 100, 500 and
// 600, and since 500 is four steps past 100, that record alone sends 4 * 50 = 200 lots. The last
// 50 complete the 300.
TEST(ExecutionSummary, FiguresOfASmallDayWorkedByHand) {
    Replay r = SummaryReplay({});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    json s = r.Summary();
    EXPECT_EQ(s["first_time"], "09:30:00");  // 09:29:59 is before the session
    EXPECT_EQ(s["done_time"], "09:31:00");
    EXPECT_EQ(s["duration_s"], 60);
    // 50 + 50 + 50 (the settlement record traded too) + 350 + 100.
    EXPECT_EQ(s["market_lots"], 600);
    EXPECT_EQ(s["sent_lots"], 300);
    EXPECT_DOUBLE_EQ(s["participation"].get<double>(), 0.5);
    // The market's average over the same stretch as the order, weighted by lots: 60,220 / 600 =
    // 100.3667. Trades after the order is done stay out of it.
    const double fVwap = (50 * 100.10 + 50 * 100.20 + 50 * 100.30 + 350 * 100.40 + 100 * 100.50) / 600;
    // The order's own average takes the trade price at each of its three slices: 30,115 / 300 =
    // 100.3833. The trades at 100.10 and 100.30 triggered nothing and have no weight here.
    const double fRef = (50 * 100.20 + 200 * 100.40 + 50 * 100.50) / 300;
    EXPECT_NEAR(s["vwap"].get<double>(), fVwap, 1e-9);
    EXPECT_NEAR(s["avg_ref_price"].get<double>(), fRef, 1e-9);
    // The gap of 0.01667 between the two averages, divided by the market's 100.3667 and times
    // 10,000.
    EXPECT_NEAR(s["slippage_bps"].get<double>(), 1.66058, 1e-4);  // a buy paying above the market's average
    // The arrival price is the base's trade (09:30:00, 100.10): the buy paid
    // 28.3 bps above it, where the market's own average hides most of that.
    EXPECT_DOUBLE_EQ(s["arrival_price"].get<double>(), 100.10);
    EXPECT_NEAR(s["shortfall_bps"].get<double>(), (fRef - 100.10) / 100.10 * 10000, 1e-9);
    // The fixed figure stands beside the formula above so that a mistake made in both the formula
    // and the program would still be noticed.
    EXPECT_NEAR(s["shortfall_bps"].get<double>(), 28.3050, 1e-4);
    EXPECT_EQ(s["triggers"], 3);
    EXPECT_EQ(s["max_burst_lots"], 200);  // four steps at 09:30:30
    EXPECT_EQ(s["burst_records"], 1);
    EXPECT_EQ(s["unsent_lots"], 0);
    EXPECT_EQ(s["outcome"], "completed");
    std::vector<json> arrTriggers = r.Events("trigger");
    ASSERT_EQ(arrTriggers.size(), 3u);
    EXPECT_EQ(arrTriggers[1]["steps"], 4);
    for (const json& j : r.Events("order")) EXPECT_EQ(j["price_kind"], "market");
}

// The side changes the sign and nothing else: the same slices at the same prices give the same
// amounts, so a positive figure means a cost for both sides. The second half leaves the order
// unfinished, and the figures then run to the last record in session.
TEST(ExecutionSummary, ASaleGainsWhereABuyLosesAndAnOpenOrderRunsToTheEnd) {
    Replay sell = SummaryReplay({"--side", "S"});
    EXPECT_NEAR(sell.Summary()["slippage_bps"].get<double>(), -1.66058, 1e-4);
    EXPECT_NEAR(sell.Summary()["shortfall_bps"].get<double>(), -28.3050, 1e-4) << "a sale above its arrival gains";
    // 400 shares: 350 sent by 09:32:00, the last record in session; 16:00:01 is after it.
    Replay open = SummaryReplay({}, "400");
    json s = open.Summary();
    // Null and not the last record's time, since the order was not completed. The duration is
    // still given, from 09:30:00 to 09:32:00, which is 120 seconds.
    EXPECT_TRUE(s["done_time"].is_null());
    EXPECT_EQ(s["duration_s"], 120);
    EXPECT_EQ(s["market_lots"], 700);
    EXPECT_EQ(s["sent_lots"], 350);
    EXPECT_EQ(s["unsent_lots"], 50);
    EXPECT_EQ(s["outcome"], "data_ended");
}

TEST(ExecutionSummary, TheJsonStreamOpensWithTheSettingsAndMarksStartAndStop) {
    Replay r = SummaryReplay({"--price", "100.5", "--stop-at", "6", "--start-at", "7"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    json h = r.arrLines.at(0);
    EXPECT_EQ(h["event"], "header");
    // The expected values are json so that texts and numbers can stand in one table and be
    // compared by type and value; a number written as a string would not pass. With a lot unit of
    // 1 the quantity is the same in units and in lots.
    const std::pair<const char*, json> arrFields[] = {
        {"product", "IBM.US"}, {"side", "B"},     {"qty_units", 300},      {"qty_lots", 300}, {"lot_unit", 1},
        {"step", 100.0},       {"percent", 50.0}, {"price_kind", "limit"}, {"price", 100.5},  {"send_mode", "direct"}};
    for (const auto& field : arrFields) EXPECT_EQ(h[field.first], field.second) << field.first;
    std::vector<json> arrStarts = r.Events("start"), arrStops = r.Events("stop");
    // Two starts are expected: the ordinary one before the first record, which has seq 0, and the
    // one asked for after record 7.
    ASSERT_EQ(arrStarts.size(), 2u);
    EXPECT_EQ(arrStarts[0]["seq"], 0);
    EXPECT_EQ(arrStarts[1]["seq"], 7);
    ASSERT_EQ(arrStops.size(), 1u);
    EXPECT_EQ(arrStops[0]["seq"], 6);
    for (const json& j : r.Events("order")) EXPECT_EQ(j["price_kind"], "limit");
}

TEST(ExecutionSummary, ABurstIsPointedOutOnceInTheText) {
    Replay r = Invoke(
        {DataFile("summary_ticks.csv"), "--product", "IBM.US", "--qty", "300", "--step", "100", "--percent", "50"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    // The position is kept so that the second search can begin one character behind it; searching
    // from the start again would find the same note and not tell whether it is repeated.
    size_t nAt = r.strOut.find("a burst: 4 steps of the market in one record");
    EXPECT_NE(nAt, std::string::npos) << r.strOut;
    EXPECT_EQ(r.strOut.find("a burst:", nAt + 1), std::string::npos);
    Replay quiet = Invoke({});
    EXPECT_FALSE(Has(quiet.strOut, "a burst")) << "single steps are no burst";
}

}  // namespace

// Settings sweeps.
namespace {

// Three steps and two percentages give six rows, with the percentages changing fastest. Each row
// must hold the figures of a replay of its own, so nothing may carry over from one pair to the
// next.
TEST(ReplaySweep, OneRowPerPairWithTheFiguresOfItsOwnReplay) {
    const std::string strCsv = ::testing::TempDir() + "replay_e2e_sweep.csv";
    Replay r = Invoke({"--json", DataFile("summary_ticks.csv"), "--product", "IBM.US", "--qty", "300", "--sweep-step",
                       "50,100,200", "--sweep-percent", "10,50", "--csv", strCsv});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrRows = r.Events("sweep_row");
    ASSERT_EQ(arrRows.size(), 6u);
    const double arrSteps[] = {50, 50, 100, 100, 200, 200}, arrPercents[] = {10, 50, 10, 50, 10, 50};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(arrRows[i]["step"], arrSteps[i]);
        EXPECT_EQ(arrRows[i]["percent"], arrPercents[i]);
    }
    // The pair of the worked example gives the figures of its own replay.
    const json& row = arrRows[3];
    // Row 3 is the second step with the second percentage (1 * 2 + 1), that is 100 and 50, the
    // settings SummaryReplay uses. A single run with them must agree with the row in each key
    // listed.
    json single = SummaryReplay({}).Summary();
    for (const char* pszKey :
         {"sent_lots", "market_lots", "participation", "duration_s", "slippage_bps", "arrival_price", "shortfall_bps",
          "max_burst_lots", "triggers", "unsent_lots", "outcome"})
        EXPECT_EQ(row[pszKey], single[pszKey]) << pszKey;
    std::ifstream in(strCsv);
    std::string strHeader, strLine;
    // The heading is read off first, so that the index of a line in arrCsv is the index of its row
    // in the JSON output.
    std::getline(in, strHeader);
    EXPECT_EQ(strHeader,
              "step,percent,sent_lots,total_lots,participation,duration_s,slippage_bps,arrival_price,shortfall_bps,"
              "max_burst_lots,outcome");
    std::vector<std::string> arrCsv;
    while (std::getline(in, strLine)) arrCsv.push_back(strLine);
    ASSERT_EQ(arrCsv.size(), 6u);
    // The CSV has fixed decimals: six for the share of the market, three for basis points and two
    // for this product's price. The slippage of 1.66058 is therefore written as 1.661 and the
    // shortfall of 28.3050 as 28.305.
    EXPECT_EQ(arrCsv[3], "100,50,300,300,0.500000,60,1.661,100.10,28.305,200,completed");

    Replay t = Invoke({DataFile("summary_ticks.csv"), "--product", "IBM.US", "--qty", "300", "--sweep-step", "100",
                       "--sweep-percent", "50"});
    ASSERT_EQ(t.nExit, 0) << t.strErr;
    for (const char* pszColumn :
         {"step N", "participation", "duration", "slippage", "shortfall", "max burst", "outcome"})
        EXPECT_TRUE(Has(t.strOut, pszColumn)) << pszColumn << "\n" << t.strOut;
    EXPECT_TRUE(Has(t.strOut, "300/300")) << t.strOut;
    EXPECT_TRUE(Has(t.strOut, "50.0 %")) << t.strOut;
    EXPECT_TRUE(Has(t.strOut, "1 min 00 s")) << t.strOut;
    EXPECT_TRUE(Has(t.strOut, "28.3 bps")) << t.strOut;
    EXPECT_TRUE(Has(t.strOut, "completed")) << t.strOut;
}

// A pair that the rule turns down is a result of the sweep, so it gets a row and the exit code
// stays 0, where a single run with --interval 5 ends with 2. Options that do not fit a sweep are a
// different matter and end with 1.
TEST(ReplaySweep, AnEmptyStepIsARowTheRuleRefusesAndSweepOptionsAreChecked) {
    Replay r = Invoke({"--json", "--sweep-step", "200", "--sweep-percent", "10", "--interval", "5"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    ASSERT_EQ(r.Events("sweep_row").size(), 1u);
    EXPECT_EQ(r.Events("sweep_row")[0]["outcome"], "refused");
    EXPECT_EQ(Invoke({"--sweep-step", "100,x"}).nExit, 1);
    EXPECT_EQ(Invoke({"--csv", "x.csv"}).nExit, 1) << "--csv needs a sweep";
    EXPECT_EQ(Invoke({"--sweep-step", "100", "--plot", "x.svg"}).nExit, 1);
}

}  // namespace

// The cost of the execution, and what the summary's tests lacked.
namespace {

// The same day as the worked example, in words: the 28.3050 is shown with one decimal, its sign
// always written, and the remark behind it says which way the sign counts.
TEST(ExecutionCost, TheTextSummaryGivesTheArrivalPriceAndTheShortfall) {
    Replay r = Invoke(
        {DataFile("summary_ticks.csv"), "--product", "IBM.US", "--qty", "300", "--step", "100", "--percent", "50"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_TRUE(Has(r.strOut,
                    "arrival     100.10 at 09:30:00 (the base's trade): shortfall +28.3 bps (worse "
                    "than the arrival)"))
        << r.strOut;
    EXPECT_TRUE(Has(r.strOut, "1 burst of more than 3 steps")) << r.strOut;
}

// In prompt mode a slice goes out when the prompt is answered: it is priced
// where it went, not where it was proposed.
TEST(ExecutionCost, AConfirmedSliceIsPricedAtTheRecordItWentOutAt) {
    // The first prompt opens at record 4 and its yes comes two records later, while the no to the
    // second leaves this slice as the sole order. The averages below therefore rest on one price.
    Replay r = Invoke({"--json", "--confirm", "--answers", "yes,no", "--answer-after", "2"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    std::vector<json> arrOrders = r.Events("order");
    ASSERT_EQ(arrOrders.size(), 1u);
    EXPECT_EQ(arrOrders[0]["seq"], 6);
    EXPECT_DOUBLE_EQ(arrOrders[0]["market_price"].get<double>(), 603);  // record 6, where it went out
    EXPECT_EQ(arrOrders[0]["trigger_seq"], 4);
    EXPECT_DOUBLE_EQ(arrOrders[0]["trigger_price"].get<double>(), 602);  // record 4, where it was proposed
    json s = r.Summary();
    EXPECT_DOUBLE_EQ(s["avg_ref_price"].get<double>(), 603);
    EXPECT_GT(s["slippage_bps"].get<double>(), 7.0) << "worse than the market, not better";
    EXPECT_DOUBLE_EQ(s["arrival_price"].get<double>(), 600);
    // From the arrival price of 600 to 603 is 3 / 600, or 50 basis points. Priced at the trigger's
    // 602 it would be about 33.
    EXPECT_NEAR(s["shortfall_bps"].get<double>(), 50.0, 1e-9);
}

// The clock goes from 23:58:00 to 00:02:00. Taken as times of one day the difference would be
// -86,160 seconds; with the day change added it is 240.
TEST(ExecutionCost, ANightSessionPastMidnightLastsMinutesNotADay) {
    Replay r = Invoke({"--json", DataFile("night_session.csv"), "--product", "TXF.TF", "--type", "1", "--qty", "20",
                       "--step", "100", "--percent", "10", "--date", "2024-01-02"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    json s = r.Summary();
    EXPECT_EQ(s["outcome"], "completed") << r.strOut;
    EXPECT_EQ(s["first_time"], "23:58:00");
    EXPECT_EQ(s["done_time"], "00:02:00");
    EXPECT_EQ(s["duration_s"], 240);
    EXPECT_EQ(s["market_lots"], 210);
}

TEST(ExecutionCost, ATradeAtTheSessionsEndCountsAndOneAfterItDoesNot) {
    Replay r = Invoke({"--json", DataFile("session_end.csv"), "--qty", "500000"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    json s = r.Summary();
    EXPECT_EQ(s["outcome"], "data_ended");
    // The trade stamped exactly with the session's end is inside, so the limit is inclusive. A
    // later trade that was let in would raise this sum and shift the average below.
    EXPECT_EQ(s["market_lots"], 250);  // 100 + 50 + the 100 of 13:30:00
    EXPECT_DOUBLE_EQ(s["vwap"].get<double>(), (100 * 600 + 50 * 601 + 100 * 602) / 250.0);
    // The 250 lots contain one full step of 200, hence one slice of 20, and the remaining 50 start
    // a step that stays open.
    EXPECT_EQ(s["sent_lots"], 20);
}

TEST(ExecutionCost, ABurstNoteComesAboveThreeSteps) {
    // The first record sets the base at 1,000 - 100 = 900 and completes one step. From 1,000 on, a
    // day volume of 1,300 is three steps and 1,400 is four. The quantity of 5,000 is far more than
    // these slices of 10 lots use up, so the order cannot end early and cut the steps short.
    const struct {
        const char* pszVolume;  // the second record's day volume; the first record's step ends at 1,000
        int nSteps;
        bool bNote;
    } kCases[] = {{"1300", 3, false}, {"1400", 4, true}};
    for (const auto& c : kCases) {
        const std::string strTicks =
            std::string("time,price,volume,last\n093000,100,1000,100\n093001,100,") + c.pszVolume + ",0\n";
        Replay r = Invoke({"-", "--product", "IBM.US", "--qty", "5000", "--step", "100", "--percent", "10"}, &strTicks);
        ASSERT_EQ(r.nExit, 0) << r.strErr;
        EXPECT_TRUE(Has(r.strOut, "trigger  " + std::to_string(c.nSteps) + " steps")) << r.strOut;
        EXPECT_EQ(Has(r.strOut, "a burst:"), c.bNote) << c.nSteps << " steps\n" << r.strOut;
        EXPECT_EQ(Has(r.strOut, "1 burst of more than 3 steps"), c.bNote) << r.strOut;
    }
}

}  // namespace

// Input that would silently do less than asked, and messages a trader can read.
namespace {

// The two suggestions are the whole lots just below and just above: 1,500 lies between 1,000 and
// 2,000, and 50,001 between 50,000 and 51,000. Rounding silently would trade a quantity nobody
// asked for.
TEST(ReplayInput, AQuantityOfPartLotsIsRefusedWithTheNearestWholeOnes) {
    const struct {
        std::vector<std::string> arrArgs;
        const char* pszMessage;
    } kCases[] = {
        {{"--qty", "1500"},
         "--qty 1,500 is not a whole number of lots of 2330.TW (1,000 units a lot): 1,000 (1 lot) or 2,000 (2 lots)"},
        {{"--qty", "50001"},
         "--qty 50,001 is not a whole number of lots of 2330.TW (1,000 units a lot): 50,000 (50 lots) or 51,000 (51 "
         "lots)"},
    };
    for (const auto& c : kCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 1) << c.arrArgs[1];
        EXPECT_TRUE(Has(r.strErr, c.pszMessage)) << r.strErr;
        EXPECT_TRUE(r.strOut.empty()) << r.strOut;
    }
    EXPECT_EQ(Invoke({"--qty", "2000"}).nExit, 0);
}

// The message repeats the price as typed, 601.5, but writes its suggestions with the product's
// decimals, 601.00 and 602.00. They are the grid prices on either side of it.
TEST(ReplayInput, ALimitPriceOffTheTickGridIsRefusedWithTheNearestOnIt) {
    const struct {
        std::vector<std::string> arrArgs;
        const char* pszMessage;
    } kCases[] = {
        // 2330.TW at 500 to 1,000 has ticks of 1.00.
        {{"--price", "601.37"},
         "--price 601.37 is not on the tick grid of 2330.TW: the nearest prices on it are 601.00 and 602.00"},
        {{"--price", "601.5"},
         "--price 601.5 is not on the tick grid of 2330.TW: the nearest prices on it are 601.00 and 602.00"},
        // Finer than the product's decimals.
        {{"--price", "181.555", "--product", "IBM.US", DataFile("us_trades.csv")},
         "--price 181.555 is not on the tick grid of IBM.US: the nearest prices on it are 181.55 and 181.56"},
    };
    for (const auto& c : kCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 1) << c.arrArgs[1];
        EXPECT_TRUE(Has(r.strErr, c.pszMessage)) << r.strErr;
        EXPECT_TRUE(r.strOut.empty()) << r.strOut;
    }
    // The accepted prices lie in different price ranges, and 601 appears with and without
    // decimals, so the check has to go by value and by range and not by the spelling.
    for (const char* pszPrice : {"601", "601.00", "48.55", "1005"}) {
        Replay r = Invoke({"--json", "--price", pszPrice});
        EXPECT_EQ(r.nExit, 0) << pszPrice << ": " << r.strErr;
    }
}

TEST(ReplayInput, WhatMayNotBeMeantIsWarnedOfAndReplayed) {
    const struct {
        std::vector<std::string> arrArgs;
        const char* pszWarning;
    } kCases[] = {
        {{"--percent", "150"},
         "warning: --percent 150: each child order is more lots than the market traded for it (above 100 % of "
         "the step)"},
        {{"--sweep-percent", "10,120"}, "warning: --sweep-percent 120: each child order is more lots than"},
        // The first trade of the built-in example is 600.
        {{"--price", "700"},
         "warning: --price 700.00 lies 16.7 % above the first trade in session (600.00 at 09:00:05), more than a "
         "daily band of 10 %"},
        {{"--price", "48.50"}, "warning: --price 48.50 lies 91.9 % below the first trade in session"},
    };
    for (const auto& c : kCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 0) << c.arrArgs[0] << ": " << r.strErr;
        EXPECT_TRUE(Has(r.strErr, c.pszWarning)) << r.strErr;
        EXPECT_FALSE(r.strOut.empty());
    }
    // Both sit exactly on their limit, 100 percent of the step and 10 percent above 600, and must
    // stay quiet: the warning begins above the limit.
    for (const std::vector<std::string>& arrArgs :
         {std::vector<std::string>{"--percent", "100"}, std::vector<std::string>{"--price", "660"}}) {
        Replay r = Invoke(arrArgs);
        EXPECT_FALSE(Has(r.strErr, "warning")) << arrArgs[1] << ": " << r.strErr;
    }
}

// A day's volume can only grow, so a fall from 100 to 90 points to bad data. It is reported with
// its line and does not end the run.
TEST(ReplayInput, AVolumeThatGoesBackIsWarnedOfWithItsLine) {
    const std::string strTicks = "time,price,volume,last\n093000,182,100,50\n093001,182,90,10\n";
    Replay r = Invoke({"-", "--product", "IBM.US", "--qty", "100"}, &strTicks);
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_TRUE(Has(r.strErr, "warning: standard input: line 3: the day's volume goes back from 100 to 90"))
        << r.strErr;
}

// The rule's messages are Chinese, so each gets an English explanation beside it. It is made from
// the value given, as with the "abc" that comes back in the text, and both output forms must carry
// the same words.
TEST(ReplayMessages, TheRulesMessagesHaveAnEnglishGloss) {
    const struct {
        std::vector<std::string> arrArgs;
        const char* pszGloss;
    } kCases[] = {
        {{"--percent", "0"}, "(each child order, 0 % of the step of 200 lots, would be less than 1 lot)"},
        {{"--step", "0"}, "(the step must be at least 1 lot)"},
        {{"--step", ""}, "(the step, the market's volume between two child orders, is empty)"},
        {{"--percent", ""}, "(the percentage of the step for each child order is empty)"},
        {{"--step", "abc"}, "(the step's value abc is not a number)"},
        {{"--percent", "-5"}, "(the step and the percentage cannot be negative)"},
        {{"--interval", "5"}, "(the rule splits the order itself: the ticket's split size and interval must be 0)"},
        {{"--type", "6"}, "(POV takes no two-leg futures or options orders)"},
    };
    for (const auto& c : kCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 2) << c.arrArgs[0];
        EXPECT_TRUE(Has(r.strOut, c.pszGloss)) << c.arrArgs[0] << "\n" << r.strOut;
        std::vector<std::string> arrJson = c.arrArgs;
        arrJson.push_back("--json");
        Replay j = Invoke(arrJson);
        std::vector<json> arrErrors = j.Events("error");
        ASSERT_EQ(arrErrors.size(), 1u);
        std::string strGloss = c.pszGloss;
        // The JSON field holds the words without the brackets that the text output puts round
        // them, so the first and the last character are cut off.
        EXPECT_EQ(arrErrors[0]["gloss"], strGloss.substr(1, strGloss.size() - 2));
    }
}

// An option that takes one value may not be repeated: letting the last one win would hide a slip
// in a long command line. The wording follows the count, "twice" for two and "3 times" for three.
TEST(ReplayMessages, UsageErrorsInATradersWords) {
    const struct {
        std::vector<std::string> arrArgs;
        const char* pszMessage;
    } kCases[] = {
        {{"--step", "200", "--step", "300"}, "pov-replay: --step is given twice"},
        {{"--qty", "1000", "--qty", "2000", "--qty", "3000"}, "pov-replay: --qty is given 3 times"},
    };
    for (const auto& c : kCases) {
        Replay r = Invoke(c.arrArgs);
        EXPECT_EQ(r.nExit, 1);
        EXPECT_TRUE(Has(r.strErr, c.pszMessage)) << r.strErr;
    }
    // A list option may be repeated: its values add up.
    EXPECT_EQ(Invoke({"--stop-at", "3", "--stop-at", "5"}).nExit, 0);
    const std::string strEmpty;
    // An empty stream that was asked for by "-" is an error; falling back to the built-in example
    // here would replay a day the user did not choose.
    Replay e = Invoke({"-"}, &strEmpty);
    EXPECT_EQ(e.nExit, 1);
    EXPECT_TRUE(Has(e.strErr, "pov-replay: standard input: the file is empty")) << e.strErr;
}

TEST(ReplayMessages, CountsAgreeWithTheirNumbersAndNumbersAreGrouped) {
    Replay one = Invoke({"--qty", "1000"});
    ASSERT_EQ(one.nExit, 0) << one.strErr;
    // The third piece has two spaces behind "lot": the singular is padded to the width of "lots"
    // so that the side stays in its column.
    for (const char* psz : {"buy 1 lot (1,000 units, 1,000 a lot)", "1 order, 1 lot; 0 pending", "order    1 lot  B"})
        EXPECT_TRUE(Has(one.strOut, psz)) << psz << "\n" << one.strOut;
    // The search would also hit the end of a number such as "21 lots", so it suits a run like this
    // one, where the whole order is a single lot.
    EXPECT_FALSE(Has(one.strOut, "1 lots")) << one.strOut;
    // Fifty million units are 50,000 lots, and the stop after record 5 leaves time for one slice
    // of 20.
    Replay many = Invoke({"--qty", "50000000", "--stop-at", "5"});
    EXPECT_TRUE(Has(many.strOut, "ended with 49,980 of 50,000 lots unsent")) << many.strOut;
}

}  // namespace
