// pov-host as a person meets it, under Wine: the real window with the DLL's
// own panel, driven by scripts of what a person does (fields, keys, buttons,
// answers to real modal boxes), and checked by reading its controls back.
// Expected texts are the DLL's own strings.
#include <gtest/gtest.h>
// The common controls need the system's types first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ansi_text.h"
#include "resources/string_ids.h"
#include "sim/hostapp/callback_guard.h"
#include "sim/hostapp/host_app.h"
#include "sim/hostapp/host_layout.h"
#include "sim/hostapp/list_view.h"
#include "sim/hostapp/script.h"
#include "sim/libs/vexproxy_sim.h"

namespace {

// Reads at most 4,095 characters, the last byte being the terminator; longer text is cut. A window
// with no text and a failed call both give an empty string.
std::string WindowText(HWND hWnd) {
    char sz[4096] = {};
    int n = GetWindowTextA(hWnd, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

// A string of the plug-in's table, read from the loaded DLL (code page 950).
std::string PluginText(UINT nID) {
    // GetModuleHandleA finds a module that is already loaded and loads nothing itself, so the DLL
    // must be in the process by the time this is called. An ID that yields no string gives empty
    // text.
    char sz[2048] = {};
    int n = LoadStringA(GetModuleHandleA("duVovidOvir_Pelk_POV.dll"), nID, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}
// Script lines and the report are matched in UTF-8, while text read back from controls is ANSI and
// is compared with PluginText directly.
std::string PluginTextUtf8(UINT nID) { return replay::AnsiToUtf8(PluginText(nID)); }

class HostAppTest : public ::testing::Test {
protected:
    // The simulator's state outlives a test, and the tests compare handle counts as absolute
    // numbers, so it must start from nothing.
    void SetUp() override { VexSimReset(); }

    // ASSERT_TRUE returns from the enclosing function, which therefore has to be void. A test that
    // needs another DPI passes it here, before the window exists.
    void Open(int nDpi = 96) {
        HostAppOptions options;
        options.m_nDpi = nDpi;
        std::string strError;
        ASSERT_TRUE(m_app.Open(options, &strError)) << strError;
    }
    // Runs the actions to their end; the window stays up for the checks.
    bool Run(const std::string& strScript, DWORD nTimeoutMs = 10000) {
        ScriptSettings settings;
        // File names in a script are taken relative to this directory: the tick file test writes
        // its files to TempDir and opens them by bare name.
        settings.m_strBaseDir = TempDir();
        settings.m_nTimeoutMs = nTimeoutMs;
        std::string strError;
        // EXPECT and not ASSERT, because this function returns a value. The result below is false
        // when there is no script or when it did not pass, so tests of failing scripts can expect
        // false.
        EXPECT_TRUE(m_app.StartScript(strScript, settings, false, &strError)) << strError;
        m_app.Run();
        return m_app.Script() && m_app.Script()->Passed();
    }
    // One line of text per report entry, searched for fragments by the tests and printed when an
    // assertion fails. Without a script it is empty.
    std::string Report() const {
        std::string strOut;
        if (m_app.Script())
            for (const std::string& strLine : m_app.Script()->Report()) strOut += strLine + "\n";
        return strOut;
    }
    static std::string TempDir() {
        char sz[MAX_PATH] = {};
        DWORD n = GetTempPathA(MAX_PATH, sz);
        std::string str(sz, n);
        // GetTempPathA ends its path with a backslash. It is dropped here because callers put
        // their own separator before the file name.
        if (!str.empty() && (str.back() == '\\' || str.back() == '/')) str.pop_back();
        return str;
    }

    HWND Item(int nId) const { return GetDlgItem(m_app.Window(), nId); }
    int Rows(int nList) const { return static_cast<int>(SendMessageA(Item(nList), LVM_GETITEMCOUNT, 0, 0)); }
    // A cell of a list, its column named by its title, read through the list's messages.
    std::string Cell(int nList, int nRow, const char* pszColumn) const {
        HWND hList = Item(nList);
        for (int nColumn = 0; nColumn < 16; ++nColumn) {
            char szTitle[64] = {};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT;
            column.pszText = szTitle;
            column.cchTextMax = sizeof(szTitle);
            if (!SendMessageA(hList, LVM_GETCOLUMNA, nColumn, reinterpret_cast<LPARAM>(&column))) break;
            if (std::string(szTitle) != pszColumn) continue;
            char szCell[1024] = {};
            LVITEMA item = {};
            item.iSubItem = nColumn;
            item.pszText = szCell;
            item.cchTextMax = sizeof(szCell);
            SendMessageA(hList, LVM_GETITEMTEXTA, nRow, reinterpret_cast<LPARAM>(&item));
            return szCell;
        }
        ADD_FAILURE() << "no column " << pszColumn;
        return std::string();
    }
    std::string TaskCell(int nRow, const char* pszColumn) const { return Cell(IDC_TASKS, nRow, pszColumn); }
    std::string OrderCell(int nRow, const char* pszColumn) const { return Cell(IDC_ORDERS, nRow, pszColumn); }
    // The plug-in's state text, without the English gloss beside it.
    std::string TaskState(int nRow) const {
        const std::string strCell = TaskCell(nRow, "State");
        return strCell.substr(0, strCell.find(" ("));
    }

    // GoogleTest builds a new fixture object for each test, so no window or task is carried from
    // one test to another.
    CHostApp m_app;
};

// The pending orders of a progress section, with and without the record of
// what reached the panel behind them.
TEST(PendingInProgressTest, CountsThePairsAndNotTheRecord) {
    struct Case {
        const char* pszParam;
        int nOrders;
        int nLots;
    } cases[] = {
        {"_#F00=1.00", 0, 0},
        {"_#F06=2,2026/12/31_09:00:05,", 0, 0},
        {"_#F06=2,2026/12/31_09:00:05,10,601.0000,", 1, 10},
        {"_#F06=2+,2026/12/31_09:00:05,10,601.0000,U40000;0;1000;y,", 1, 10},
        {"_#F06=2+,2026/12/31_09:00:05,10,601.0000,20,602.0000,U40000;0;1000;yn,", 2, 30},
        {"_#F06=0+,2026/12/31_09:00:05,U0;0;1000;,", 0, 0},
    };
    for (const Case& c : cases) {
        int nOrders = -1;
        int nLots = -1;
        PendingInProgress(c.pszParam, nOrders, nLots);
        EXPECT_EQ(nOrders, c.nOrders) << c.pszParam;
        EXPECT_EQ(nLots, c.nLots) << c.pszParam;
    }
}

TEST_F(HostAppTest, TheBuiltInExampleArmsPlaysAndCompletesWithThreeOrders) {
    Open();
    // The panel starts with the settings the host keeps: the same example.
    EXPECT_EQ(WindowText(GetDlgItem(m_app.Panel(), 4002)), "200");
    EXPECT_EQ(WindowText(GetDlgItem(m_app.Panel(), 4003)), "10");
    ASSERT_TRUE(Run("press arm\n")) << Report();
    ASSERT_EQ(Rows(IDC_TASKS), 1);
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_WATCHING));
    EXPECT_EQ(TaskCell(0, "Mode"), PluginText(IDS_MODE_DIRECT));
    // The task's two-line condition on one line of the list.
    const std::string strLots = PluginText(IDS_LABEL_LOTS);
    EXPECT_EQ(TaskCell(0, "Condition"), PluginText(IDS_LABEL_MARKET_VOL) + " 200 " + strLots + " " +
                                            PluginText(IDS_LABEL_FOLLOW) + " 20 " + strLots);
    EXPECT_EQ(Rows(IDC_ORDERS), 0);

    ASSERT_TRUE(Run("speed max\nplay\nwait\n")) << Report();
    EXPECT_EQ(WindowText(Item(IDC_RECORD)), "9 / 9");
    EXPECT_EQ(WindowText(Item(IDC_TIME)), "09:15:01");
    EXPECT_EQ(WindowText(Item(IDC_VOLUME)), "3,000");
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_DONE));
    EXPECT_EQ(TaskCell(0, "Sent"), "50");
    EXPECT_EQ(TaskCell(0, "Pending"), "0");

    // 20 at 2,500, 20 at 2,700 and the last 10 at 2,900, each from a trigger of its own.
    const struct {
        const char* pszTime;
        const char* pszLots;
    } kOrders[] = {{"09:03:22", "20"}, {"09:07:12", "20"}, {"09:12:30", "10"}};
    ASSERT_EQ(Rows(IDC_ORDERS), 3);
    std::set<std::string> setTriggers;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(OrderCell(i, "Time"), kOrders[i].pszTime) << i;
        EXPECT_EQ(OrderCell(i, "Lots"), kOrders[i].pszLots) << i;
        EXPECT_EQ(OrderCell(i, "Task"), "1") << i;
        EXPECT_EQ(OrderCell(i, "Product"), "2330.TW") << i;
        EXPECT_EQ(OrderCell(i, "Side"), "Buy") << i;
        EXPECT_EQ(OrderCell(i, "Price"), "market") << i;
        setTriggers.insert(OrderCell(i, "TriggerID"));
    }
    EXPECT_EQ(setTriggers.size(), 3u);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PLAY)));

    // Rebuilt from its status string, the completed order stays completed.
    ASSERT_TRUE(Run("select 1\npress restart\n")) << Report();
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_DONE));
    EXPECT_EQ(Rows(IDC_ORDERS), 3);
    EXPECT_EQ(m_app.StoppedExceptions(), 0);
}

TEST_F(HostAppTest, AConfirmationAnsweredNoLeavesOnlyTheOrderAnsweredYes) {
    Open();
    // The player is at full speed: had it gone on while the first prompt was
    // up, the order answered yes would carry a later record's time.
    ASSERT_TRUE(
        Run("mode confirm\n"
            "set step 200\n"
            "set percent 10\n"
            "press arm\n"
            "speed max\n"
            "play\n"
            "wait-box\n"
            "sleep 300\n"
            "answer yes at 09:03:22, market volume 2,500\n"
            "answer no Send 20 lots now?\n"
            "wait\n"))
        << Report();
    EXPECT_NE(Report().find("answered yes"), std::string::npos) << Report();
    EXPECT_NE(Report().find("answered no"), std::string::npos) << Report();
    ASSERT_EQ(Rows(IDC_TASKS), 1);
    EXPECT_EQ(TaskCell(0, "Mode"), PluginText(IDS_MODE_PROMPT));
    // What the plug-in does with a refused slice: the task ends with what was sent.
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_DONE));
    EXPECT_EQ(TaskCell(0, "Sent"), "20");
    ASSERT_EQ(Rows(IDC_ORDERS), 1);
    EXPECT_EQ(OrderCell(0, "Lots"), "20");
    EXPECT_EQ(OrderCell(0, "Time"), "09:03:22");
}

// The ticket's side and price kinds as the orders carry them; the prices are
// those pov-replay gives for the same order.
TEST_F(HostAppTest, TheTicketsSideAndPriceReachTheOrders) {
    Open();
    // The rows agree on base prices of 602, 603 and 604 and a tick of 1. A chase is added for a
    // buy and taken off for a sell: buy 2 gives 604 first, sell 2 gives 600, and buy -1 gives 601.
    // A limit price stays the same for all three orders.
    const struct {
        const char* pszTicket;
        const char* pszSide;
        const char* arrPrices[3];
    } kCases[] = {
        {"side buy\nprice limit 601.5", "Buy", {"601.5", "601.5", "601.5"}},
        {"side buy\nprice chase 2", "Buy", {"604", "605", "606"}},
        {"side sell\nprice chase 2", "Sell", {"600", "601", "602"}},
        {"side buy\nprice chase -1", "Buy", {"601", "602", "603"}},
    };
    // The order list is not emptied between cases, so this is the row where the current case's
    // three orders begin: 0, 3, 6, then 9.
    int nFirst = 0;
    for (const auto& c : kCases) {
        // Opening the example again puts the player back at its start, since the case before
        // played it to the end. The tasks of earlier cases are complete and add no rows, which the
        // exact count below relies on.
        ASSERT_TRUE(Run(std::string("open example\n") + c.pszTicket + "\npress arm\nspeed max\nplay\nwait\n"))
            << Report();
        ASSERT_EQ(Rows(IDC_ORDERS), nFirst + 3) << c.pszTicket;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(OrderCell(nFirst + i, "Side"), c.pszSide) << c.pszTicket;
            EXPECT_EQ(OrderCell(nFirst + i, "Price"), c.arrPrices[i]) << c.pszTicket << ", order " << i + 1;
        }
        nFirst += 3;
    }
}

// What the ticket cannot order is refused by the host before the rule is asked.
TEST_F(HostAppTest, TheTicketRefusesWhatItCannotOrder) {
    Open();
    // 2,147,483 is the largest number whose thousandfold still fits an int; 2,147,484 is the first
    // one past it. The price cases set the quantity back to 5 because the ticket keeps its fields,
    // and the 2147484 typed before would still be refused.
    const struct {
        const char* pszTicket;
        const char* pszMessage;
    } kCases[] = {
        {"qty 0", "Quantity: a whole number of lots, from 1 to 2,147,483."},
        {"qty 2147484", "Quantity: a whole number of lots, from 1 to 2,147,483."},
        {"qty 5\nprice limit abc", "Limit price: a price above 0."},
        {"qty 5\nprice limit 0", "Limit price: a price above 0."},
        {"qty 5\nprice chase 100", "Chase: a whole number of ticks"},
        {"qty 5\nprice chase 1.5", "Chase: a whole number of ticks"},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(Run(std::string(c.pszTicket) + "\npress arm\nanswer ok " + c.pszMessage + "\n"))
            << c.pszTicket << "\n"
            << Report();
        EXPECT_EQ(Rows(IDC_TASKS), 0) << c.pszTicket;
        // No symbol handle may be left open by a refused order.
        EXPECT_EQ(VexSimOpenHandles(), 0) << c.pszTicket;
    }
}

// The player feeds the ticks as the product they were opened for: an order
// of another product would watch a market that never comes.
TEST_F(HostAppTest, AnOrderOfAnotherProductThanTheTicksIsRefusedAtArm) {
    Open();
    ASSERT_TRUE(
        Run("product IBM.US\nqty 50000\npress arm\n"
            "answer ok The ticks in the player are of 2330.TW, and this order is of IBM.US\n"))
        << Report();
    EXPECT_EQ(Rows(IDC_TASKS), 0);
    EXPECT_EQ(VexSimOpenHandles(), 0);
    EXPECT_NE(WindowText(Item(IDC_STATUS)).find("not armed"), std::string::npos) << WindowText(Item(IDC_STATUS));
    // Opened again for the ticket's product, the same ticks arm it.
    ASSERT_TRUE(Run("open example\npress arm\n")) << Report();
    EXPECT_EQ(WindowText(Item(IDC_SOURCE)), "the built-in example, IBM.US");
    EXPECT_EQ(Rows(IDC_TASKS), 1);
}

// The prompt says what it asks: the slice, its share of the order, what is
// left after it, and a burst of more than three steps from one record.
TEST_F(HostAppTest, ThePromptNamesTheSliceItsShareAndWhatIsLeft) {
    const std::string strTicks = "time,price,volume,last\n090000,600,1000,100\n090001,600,1400,400\n";
    {
        std::ofstream out(TempDir() + "\\pov-host-burst.csv", std::ios::binary);
        out << strTicks;
    }
    Open();
    ASSERT_TRUE(
        Run("open pov-host-burst.csv\nmode confirm\nqty 1000\nset step 100\nset percent 10\npress arm\n"
            "play\n"
            "answer yes Send 10 lots now? That is 1.0 % of the order of 1,000 lots; 990 lots are left after it.\n"
            "answer no A burst: this one record made 4 steps of the market, so 4 child orders at once\n"
            "wait\n"))
        << Report();
    DeleteFileA((TempDir() + "\\pov-host-burst.csv").c_str());
    EXPECT_EQ(Rows(IDC_ORDERS), 1);
    // The first prompt, of one step, warns of no burst.
    const std::string strReport = Report();
    const size_t nYes = strReport.find("answered yes");
    ASSERT_NE(nYes, std::string::npos) << strReport;
    const std::string strFirstBox = strReport.substr(0, nYes).substr(strReport.rfind('\n', nYes) + 1);
    EXPECT_EQ(strFirstBox.find("burst"), std::string::npos) << strFirstBox;
}

// Beside the plug-in's own texts, what a trader watches: progress, the
// participation against X %, the orders' average price against the market's
// VWAP since the base, time elapsed and an estimated finish, the last
// trigger. The figures are those pov-replay gives for the same day.
TEST_F(HostAppTest, TheTaskListShowsWhatATraderWatches) {
    Open();
    ASSERT_TRUE(Run("press arm\nspeed max\nplay 4\nwait\n")) << Report();
    const struct {
        const char* pszColumn;
        const char* pszAfter4;  // after 09:03:22, the first trigger
        const char* pszAtEnd;   // the order completed at 09:12:30
    } kCells[] = {
        {"Progress", "20 / 50", "50 / 50"},
        {"Left", "30", "0"},
        {"Participation", "10.0 % of 10 %", "8.3 % of 10 %"},
        {"Prices", "602.0000 vs VWAP 600.9800", "602.8000 vs VWAP 602.2850"},
        {"Elapsed", "3 min 17 s", "12 min 25 s"},
        // 30 lots left need 300 more of the market, at 200 lots in 197 s.
        {"Finish", "about 09:08:18", "done 09:12:30"},
        {"Trigger", "09:03:22, 20 lots", "09:12:30, 10 lots"},
    };
    for (const auto& c : kCells) EXPECT_EQ(TaskCell(0, c.pszColumn), c.pszAfter4) << c.pszColumn;
    EXPECT_EQ(TaskCell(0, "State"), PluginText(IDS_STATE_WATCHING) + " (watching the market)");
    ASSERT_TRUE(Run("play\nwait\n")) << Report();
    for (const auto& c : kCells) EXPECT_EQ(TaskCell(0, c.pszColumn), c.pszAtEnd) << c.pszColumn;
    EXPECT_EQ(TaskCell(0, "State"), PluginText(IDS_STATE_DONE) + " (completed)");

    // Every text of the row fits its column: the order text ends with the size.
    HWND hList = Item(IDC_TASKS);
    for (int nColumn = 0; nColumn < CListView::ColumnsOf(hList); ++nColumn) {
        const std::string strCell = CListView::CellOf(hList, 0, nColumn);
        EXPECT_GT(CListView::ColumnWidthOf(hList, nColumn), CListView::TextWidthIn(hList, strCell))
            << CListView::TitleOf(hList, nColumn) << ": " << strCell;
    }
    // The orders by the task's trigger number, the long id at the end.
    ASSERT_EQ(Rows(IDC_ORDERS), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(OrderCell(i, "Trigger"), std::to_string(i + 1)) << i;
        EXPECT_EQ(OrderCell(i, "TriggerID").size(), 36u) << i;
    }
    EXPECT_EQ(CListView::ColumnNamed(Item(IDC_ORDERS), "TriggerID"), CListView::ColumnsOf(Item(IDC_ORDERS)) - 1);
}

// The rule counts from its first trade in session, and so does the monitor:
// a pre-market trade before the example's day changes none of its figures.
TEST_F(HostAppTest, TheMonitorCountsFromTheFirstTradeInSession) {
    const std::string strPath = TempDir() + "\\pov-host-pre-market.csv";
    {
        std::ofstream out(strPath, std::ios::binary);
        out << "time,price,volume,last\n083000,590,40,40\n090005,600,2305,5\n090130,601,2380,75\n"
               "090310,601,2499,119\n090322,602,2500,1\n";
    }
    Open();
    ASSERT_TRUE(Run("open pov-host-pre-market.csv\npress arm\nspeed max\nplay\nwait\n")) << Report();
    DeleteFileA(strPath.c_str());
    EXPECT_EQ(TaskCell(0, "Progress"), "20 / 50");
    EXPECT_EQ(TaskCell(0, "Participation"), "10.0 % of 10 %");
    EXPECT_EQ(TaskCell(0, "Prices"), "602.0000 vs VWAP 600.9800");
    EXPECT_EQ(TaskCell(0, "Elapsed"), "3 min 17 s");
}

// The player's values are not cut, at either DPI, for a day of many records;
// the volume says it is the day's, pre-market included.
TEST_F(HostAppTest, ThePlayersValuesFitTheirFields) {
    for (int nDpi : {96, 144}) {
        CHostApp app;
        HostAppOptions options;
        options.m_nDpi = nDpi;
        std::string strError;
        ASSERT_TRUE(app.Open(options, &strError)) << strError;
        const struct {
            int nId;
            const char* pszWidest;
        } kFields[] = {{IDC_RECORD, "24,293 / 24,293"}, {IDC_TIME, "23:59:59"}, {IDC_VOLUME, "99,999,999"}};
        for (const auto& field : kFields) {
            HWND hField = GetDlgItem(app.Window(), field.nId);
            HDC hDC = GetDC(hField);
            HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessageA(hField, WM_GETFONT, 0, 0)));
            SIZE extent = {};
            GetTextExtentPoint32A(hDC, field.pszWidest, static_cast<int>(strlen(field.pszWidest)), &extent);
            SelectObject(hDC, hOld);
            ReleaseDC(hField, hDC);
            RECT rc = {};
            GetClientRect(hField, &rc);
            EXPECT_LE(extent.cx, rc.right) << nDpi << " DPI: " << field.pszWidest;
        }
        const std::string strLabel = WindowText(GetDlgItem(app.Window(), IDC_VOLUME_LABEL));
        EXPECT_NE(strLabel.find("pre-market"), std::string::npos) << strLabel;
        app.Close();
    }
}

// Both boxes are emptied first because the panel opens with 200 and 10. Without that, the step's
// expected 200 could be the starting text and not the result of typing.
TEST_F(HostAppTest, KeysTypedIntoThePanelGoThroughItsFilterFirst) {
    Open();
    // The letter and the second full stop are consumed by the plug-in's
    // keyboard filter, reached through ReceiveMsg in the host's loop.
    ASSERT_TRUE(Run("set step\nset percent\ntype step 2a00\ntype percent 1.5.\n")) << Report();
    EXPECT_EQ(WindowText(GetDlgItem(m_app.Panel(), 4002)), "200");
    EXPECT_EQ(WindowText(GetDlgItem(m_app.Panel(), 4003)), "1.5");
}

TEST_F(HostAppTest, ThePluginsErrorBoxComesUpAsItselfAndNothingIsArmed) {
    Open();
    ASSERT_TRUE(
        Run("set step\n"
            "set percent 10\n"
            "press arm\n"
            "answer ok " +
            PluginTextUtf8(IDS_ERR_VOL_EMPTY) + "\n"))
        << Report();
    // The box must carry the plug-in's own caption, which tells it from a message of the host.
    EXPECT_NE(Report().find("box '" + PluginTextUtf8(IDS_CAPTION) + "'"), std::string::npos) << Report();
    EXPECT_EQ(Rows(IDC_TASKS), 0);
    EXPECT_EQ(VexSimOpenHandles(), 0);
    EXPECT_EQ(WindowText(Item(IDC_STATUS)), "The rule did not arm the order.");
}

TEST_F(HostAppTest, ABadTickFileIsRefusedWithItsLineAndTheTicksBeforeStay) {
    Open();
    const struct {
        const char* pszName;
        const char* pszText;
        const char* pszLine;
    } kFiles[] = {
        {"pov-host-bad-time.csv", "time,price,volume,last\n090005,600,2305,5\n0901x0,601,2380,75\n", "line 3"},
        {"pov-host-bad-price.csv", "time,price,volume,last\n090005,99999999999,2305,5\n", "line 2"},
        {"pov-host-no-header.csv", "090005,600,2305,5\n", "line 1"},
    };
    for (const auto& file : kFiles) {
        {
            // The inner block closes the file before the script opens it. Binary mode keeps the
            // line ends as the single characters written above.
            std::ofstream out(TempDir() + "\\" + file.pszName, std::ios::binary);
            out << file.pszText;
        }
        ASSERT_TRUE(Run(std::string("open ") + file.pszName + "\nanswer ok " + file.pszLine + ":\n")) << Report();
        // The source and the record count are still those of the example, so a refused file
        // replaces nothing.
        EXPECT_EQ(WindowText(Item(IDC_SOURCE)), "the built-in example, 2330.TW") << file.pszName;
        EXPECT_EQ(WindowText(Item(IDC_RECORD)), "0 / 9") << file.pszName;
        EXPECT_NE(WindowText(Item(IDC_STATUS)).find(file.pszLine), std::string::npos) << file.pszName;
        DeleteFileA((TempDir() + "\\" + file.pszName).c_str());
    }
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_PLAY)));
}

// Read all the same, but said: the rule would take a new base there.
TEST_F(HostAppTest, ADayVolumeThatGoesBackIsWarnedOfWithItsLine) {
    Open();
    const std::string strPath = TempDir() + "\\pov-host-back.csv";
    {
        std::ofstream out(strPath, std::ios::binary);
        out << "time,price,volume,last\n090005,600,2305,5\n090006,600,2300,1\n";
    }
    ASSERT_TRUE(Run("open pov-host-back.csv\n")) << Report();
    DeleteFileA(strPath.c_str());
    EXPECT_EQ(WindowText(Item(IDC_RECORD)), "0 / 2");
    EXPECT_NE(WindowText(Item(IDC_STATUS)).find("Warning: " + strPath + ": line 3: the day's volume goes back"),
              std::string::npos)
        << WindowText(Item(IDC_STATUS));
}

TEST_F(HostAppTest, StopStartRestartAndRemoveActOnTheSelectedTask) {
    Open();
    ASSERT_TRUE(
        Run("set step 200\nset percent 10\npress arm\npress arm\n"
            "select 1\npress stop\n"
            "speed max\nplay 4\nwait\n"))
        << Report();
    ASSERT_EQ(Rows(IDC_TASKS), 2);
    EXPECT_EQ(VexSimOpenHandles(), 2);
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_STOPPED));
    EXPECT_EQ(TaskState(1), PluginText(IDS_STATE_WATCHING));
    // Record 4 reached 2,500 lots: only the running task ordered.
    ASSERT_EQ(Rows(IDC_ORDERS), 1);
    EXPECT_EQ(OrderCell(0, "Task"), "2");

    ASSERT_TRUE(Run("select 1\npress start\n")) << Report();
    EXPECT_EQ(TaskState(0), PluginText(IDS_STATE_WATCHING));

    // The old task is released and a new one made, which is the same order:
    // its id comes back from the status string.
    const std::string strTaskID = m_app.Tasks().At(1).m_pTask->GetTaskId().GetString();
    VexSimClearCalls();
    ASSERT_TRUE(Run("select 2\npress restart\n")) << Report();
    std::vector<std::string> arrCalls;
    for (const VexSimCall& call : VexSimCalls())
        if (call.strName == "VexGetSymbol" || call.strName == "VexReleaseSymbol") arrCalls.push_back(call.strName);
    EXPECT_EQ(arrCalls, (std::vector<std::string>{"VexReleaseSymbol", "VexGetSymbol"}));
    ASSERT_EQ(Rows(IDC_TASKS), 2);
    EXPECT_EQ(TaskCell(1, "Task"), "2");
    EXPECT_EQ(std::string(m_app.Tasks().At(1).m_pTask->GetTaskId().GetString()), strTaskID);
    EXPECT_EQ(VexSimOpenHandles(), 2);

    ASSERT_TRUE(Run("select 1\npress remove\n")) << Report();
    ASSERT_EQ(Rows(IDC_TASKS), 1);
    EXPECT_EQ(TaskCell(0, "Task"), "2");
    EXPECT_EQ(VexSimOpenHandles(), 1);
    EXPECT_EQ(Rows(IDC_ORDERS), 1);
}

TEST_F(HostAppTest, ClosingReleasesEveryTaskAndTheRule) {
    Open();
    ASSERT_TRUE(Run("set step 200\nset percent 10\npress arm\nproduct TXF.TF\nopen example\npress arm\n")) << Report();
    ASSERT_EQ(Rows(IDC_TASKS), 2);
    EXPECT_EQ(VexSimOpenHandles(), 2);
    HWND hWindow = m_app.Window();
    HWND hPanel = m_app.Panel();
    m_app.Close();
    EXPECT_FALSE(IsWindow(hWindow));
    EXPECT_FALSE(IsWindow(hPanel));
    EXPECT_EQ(VexSimOpenHandles(), 0);
    EXPECT_EQ(m_app.Tasks().Count(), 0u);
}

// Every place inside the client area and clear of the others, at both DPIs
// and at the smallest, the first and a larger size; the group frames hold
// what they frame.
TEST(HostLayoutTest, EveryControlIsInsideTheWindowAndClearOfTheOthers) {
    for (int nDpi : {96, 144}) {
        // Sizes are worked out per DPI; the third client size below is the initial one enlarged by
        // 300 by 200 pixels.
        const SIZE minimum = MinimumClientSize(nDpi), initial = InitialClientSize(nDpi);
        for (SIZE client : {minimum, initial, SIZE{initial.cx + 300, initial.cy + 200}}) {
            const std::string strCase =
                std::to_string(nDpi) + " DPI, " + std::to_string(client.cx) + " x " + std::to_string(client.cy);
            const RECT rcClient = {0, 0, client.cx, client.cy};
            std::vector<ControlPlace> arrPlaces = LayOutControls(nDpi, client.cx, client.cy);
            auto placeOf = [&](int nId) {
                for (const ControlPlace& place : arrPlaces)
                    if (place.m_nId == nId) return place.m_rc;
                // The failure has to be recorded here, because the empty rectangle returned next
                // would pass holds: its intersection with anything is empty too, and the two
                // compare equal.
                ADD_FAILURE() << strCase << ": no place for " << nId;
                return RECT{};
            };
            // The inner rectangle is inside exactly when cutting it with the outer one leaves it
            // unchanged. With an outer width of 0 to 100, an inner one of 90 to 110 is cut to 90
            // to 100 and fails.
            auto holds = [](const RECT& rcOuter, const RECT& rcInner) {
                RECT rc = {};
                IntersectRect(&rc, &rcOuter, &rcInner);
                return EqualRect(&rc, &rcInner) != 0;
            };
            // The control IDs must run without gaps from IDC_TICKET_GROUP to IDC_LAST, both
            // included, with one place for each.
            EXPECT_EQ(arrPlaces.size(), static_cast<size_t>(IDC_LAST - IDC_TICKET_GROUP + 1)) << strCase;
            // The ranges walk the IDs from first to last, so a new control has to be numbered
            // among those of its own group. A number in another group's range would be checked
            // against the wrong frame.
            const struct {
                int nGroup, nFirst, nLast;
            } kGroups[] = {{IDC_TICKET_GROUP, IDC_PRODUCT_LABEL, IDC_ARM},
                           {IDC_TASKS_GROUP, IDC_TASKS, IDC_REMOVE},
                           {IDC_PLAYER_GROUP, IDC_OPEN, IDC_VOLUME},
                           {IDC_ORDERS_GROUP, IDC_ORDERS, IDC_ORDERS}};
            for (const auto& group : kGroups) {
                for (int nId = group.nFirst; nId <= group.nLast; ++nId)
                    EXPECT_TRUE(holds(placeOf(group.nGroup), placeOf(nId))) << strCase << ": " << nId;
            }
            EXPECT_TRUE(holds(placeOf(IDC_TICKET_GROUP), placeOf(IDC_RULE_PANEL))) << strCase;
            for (size_t i = 0; i < arrPlaces.size(); ++i) {
                EXPECT_TRUE(holds(rcClient, arrPlaces[i].m_rc)) << strCase << ": " << arrPlaces[i].m_nId;
                for (size_t j = i + 1; j < arrPlaces.size(); ++j) {
                    const int a = arrPlaces[i].m_nId, b = arrPlaces[j].m_nId;
                    // Frames overlap the controls they surround by design, so pairs with a frame
                    // in them are left out.
                    const bool bGroup = a == IDC_TICKET_GROUP || a == IDC_TASKS_GROUP || a == IDC_PLAYER_GROUP ||
                                        a == IDC_ORDERS_GROUP || b == IDC_TICKET_GROUP || b == IDC_TASKS_GROUP ||
                                        b == IDC_PLAYER_GROUP || b == IDC_ORDERS_GROUP;
                    RECT rc = {};
                    if (!bGroup) {
                        // Touching edges count as clear: IntersectRect returns nonzero just for an
                        // overlap with some area, so 0 to 10 beside 10 to 20 passes.
                        EXPECT_FALSE(IntersectRect(&rc, &arrPlaces[i].m_rc, &arrPlaces[j].m_rc))
                            << strCase << ": " << a << " and " << b;
                    }
                }
            }
        }
    }
}

// The real window: its controls where the layout puts them, the rule's panel
// told the DPI and big enough for its own rows.
TEST_F(HostAppTest, TheWindowAndThePanelFollowTheDpi) {
    // The second place is the first scaled by 144 / 96 = 1.5: 130 becomes 195, 42 becomes 63, 250
    // becomes 375 and 62 becomes 93.
    const struct {
        int nDpi;
        RECT rcStepBox;  // the plug-in's own place for box 4002 at that DPI
    } kCases[] = {{96, {130, 42, 250, 62}}, {144, {195, 63, 375, 93}}};
    for (const auto& c : kCases) {
        // The DPI is an option of Open, so each case gets a host of its own, closed before the
        // next one opens.
        CHostApp app;
        HostAppOptions options;
        options.m_nDpi = c.nDpi;
        std::string strError;
        ASSERT_TRUE(app.Open(options, &strError)) << strError;
        HWND hWnd = app.Window();
        HWND hPanel = app.Panel();
        ASSERT_EQ(GetParent(hPanel), hWnd);
        auto placeIn = [](HWND hControl, HWND hIn) {
            RECT rc = {};
            GetWindowRect(hControl, &rc);
            // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points
            // turns it into the client coordinates of hIn, which the expected places use.
            MapWindowPoints(HWND_DESKTOP, hIn, reinterpret_cast<POINT*>(&rc), 2);
            return rc;
        };
        RECT rcStep = placeIn(GetDlgItem(hPanel, 4002), hPanel);
        EXPECT_TRUE(EqualRect(&rcStep, &c.rcStepBox))
            << c.nDpi << ": " << rcStep.left << "," << rcStep.top << "," << rcStep.right << "," << rcStep.bottom;
        RECT rcNote = placeIn(GetDlgItem(hPanel, 4009), hWnd), rcPanel = placeIn(hPanel, hWnd), rcBoth = {};
        // The note is fully inside the panel when the common part equals the note itself.
        IntersectRect(&rcBoth, &rcNote, &rcPanel);
        EXPECT_TRUE(EqualRect(&rcBoth, &rcNote)) << c.nDpi << ": the note does not fit the panel";

        RECT rcClient = {};
        GetClientRect(hWnd, &rcClient);
        // The layout is computed for the client size the window really has, so the comparison
        // holds whatever size it opened at.
        for (const ControlPlace& place : LayOutControls(c.nDpi, rcClient.right, rcClient.bottom)) {
            HWND hControl = place.m_nId == IDC_RULE_PANEL ? hPanel : GetDlgItem(hWnd, place.m_nId);
            ASSERT_NE(hControl, nullptr) << place.m_nId;
            RECT rc = placeIn(hControl, hWnd);
            // A closed choice list is as high as its font makes it.
            if (IsChoiceList(place.m_nId)) rc.bottom = place.m_rc.bottom;
            EXPECT_TRUE(EqualRect(&rc, &place.m_rc)) << c.nDpi << ": " << place.m_nId;
        }
        app.Close();
    }
    // This screen is 1024 by 768: at 96 DPI the window opens no smaller than its layout.
    Open(96);
    RECT rcClient = {};
    GetClientRect(m_app.Window(), &rcClient);
    EXPECT_GE(rcClient.right, MinimumClientSize(96).cx);
    EXPECT_GE(rcClient.bottom, MinimumClientSize(96).cy);
}

TEST(HostScriptTest, ABadLineIsRefusedWithItsNumberBeforeAnythingRuns) {
    const struct {
        const char* pszScript;
        const char* pszError;
    } kCases[] = {
        {"press arm\nclick arm\n", "line 2: unknown action 'click'"},
        {"side left\n", "line 1: side: 'left' is not one of: buy sell"},
        {"# a comment\n\nselect 0\n", "line 3: rows count from 1"},
        {"play 5 6\n", "line 1: play: wrong number of words"},
        {"check task 1\n", "line 1: check task takes a row (from 1) and a column"},
        {"price limit\n", "line 1: price limit needs its value"},
    };
    for (const auto& c : kCases) {
        std::vector<ScriptAction> arrActions;
        std::string strError;
        EXPECT_FALSE(ParseScript(c.pszScript, arrActions, &strError)) << c.pszScript;
        EXPECT_EQ(strError, c.pszError) << c.pszScript;
    }
    std::vector<ScriptAction> arrActions;
    // Spaces around the expected text and the carriage return are trimmed, but the two spaces
    // inside it stay. A set without a value is valid and is how the tests empty a box. The error
    // pointer may be null.
    ASSERT_TRUE(ParseScript("check task 2 condition  a  b \r\nset step\n", arrActions, nullptr));
    ASSERT_EQ(arrActions.size(), 2u);
    EXPECT_EQ(arrActions[0].m_strRest, "a  b");
    EXPECT_EQ(arrActions[1].m_strRest, "");
}

TEST_F(HostAppTest, ACheckThatDoesNotHoldFailsTheScriptAndSaysWhy) {
    Open();
    // A failed check does not end the script: the second line still runs and is reported as well.
    EXPECT_FALSE(Run("check tasks 1\ncheck record 9 / 9\n"));
    EXPECT_NE(Report().find("line 1: check tasks: 0 rows, expected 1"), std::string::npos) << Report();
    EXPECT_NE(Report().find("line 2: check record: got '0 / 9', expected '9 / 9'"), std::string::npos) << Report();
    // A box nobody answers ends the script instead of holding it.
    EXPECT_FALSE(Run("set step\npress arm\ncheck tasks 0\n", 1000));
    EXPECT_NE(Report().find("line 3: check: a message box is up"), std::string::npos) << Report();
    EXPECT_NE(m_app.Window(), nullptr);
}

TEST(CallbackGuardTest, AnExceptionBecomesTheFallbackAndIsReported) {
    std::string strReported;
    // Each report overwrites the text, so it has to be compared before the next guarded call that
    // throws.
    auto report = [&](const char* pszWhat) { strReported = pszWhat; };
    // The return type is spelled out because a lambda that just throws would otherwise be deduced
    // as returning void.
    EXPECT_EQ(Guarded<int>(
                  -1, []() -> int { throw std::runtime_error("in the timer"); }, report),
              -1);
    EXPECT_EQ(strReported, "in the timer");
    // An int carries no message of its own, so the report gets a fixed text.
    EXPECT_EQ(Guarded<int>(
                  -1, []() -> int { throw 5; }, report),
              -1);
    EXPECT_EQ(strReported, "an unknown exception");
    // A report that throws itself is swallowed too.
    EXPECT_EQ(
        Guarded<int>(
            -1, []() -> int { throw std::logic_error("x"); }, [](const char*) { throw std::runtime_error("report"); }),
        -1);
    // Without an exception the body's own value comes through and the fallback is not used.
    EXPECT_EQ(Guarded<int>(
                  -1, []() { return 7; }, report),
              7);
}

}  // namespace
