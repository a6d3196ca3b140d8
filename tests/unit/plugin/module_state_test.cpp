// A caller in another module's state: every operation that loads texts of the
// string table or shows a box must switch to this library's state, or the
// host would see another module's texts (none, here). Each such operation is
// called here with a foreign state in force and its texts compared with the
// table's; the caller's state must be back in force afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plugin/host_boundary.h"
#include "plugin/plugin_exports.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"
#include "sim/host/sim_host.h"
#include "sim/msgbox/message_box_watcher.h"
#include "support/hosted_task.h"
#include "support/res_text.h"
#include "support/sim_order.h"

namespace {

using pov_test::Res;

// Texts the host received, each beside the table's text it should be.
typedef std::vector<std::pair<std::string, std::string>> Seen;

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

std::string WindowText(HWND hWnd) {
    char sz[1024] = {};
    const int n = ::GetWindowTextA(hWnd, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

// Another module: its handles find none of this library's resources.
char g_foreignModule;
AFX_MODULE_STATE g_foreign = {reinterpret_cast<HINSTANCE>(&g_foreignModule),
                              reinterpret_cast<HINSTANCE>(&g_foreignModule)};

const char* const kParam = "_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=task-1";

class ForeignCaller : public ::testing::Test {
protected:
    void SetUp() override {
        pov_test::SetStandardOrder(m_host.m_request);
        ASSERT_TRUE(m_watcher.IsWatching());
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = "PovModuleStateHost";
        ::RegisterClassA(&wc);
        m_hHost = ::CreateWindowExA(0, "PovModuleStateHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 700, 500, nullptr,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(m_hHost, nullptr);
        m_pRule = GetTradeRule(m_hHost, &m_host.m_host, 0, m_hHost);
        ASSERT_NE(m_pRule, nullptr);
        m_pTask = pov_test::NewArmedTask(m_host, "rule", "task-1", kParam, 1704157200);
        ASSERT_NE(m_pTask, nullptr);
    }
    void TearDown() override {
        if (m_pTask != nullptr) m_pTask->Release();
        if (m_pRule != nullptr) m_pRule->Release();
        if (m_hHost != nullptr) ::DestroyWindow(m_hHost);
    }

    IduVovidOvirDlg* Dlg() const { return static_cast<CduVovidOvir_Pelk_POV*>(m_pRule); }
    HWND Control(UINT nID) const { return ::GetDlgItem(m_pRule->GetPanelHandle(), static_cast<int>(nID)); }
    // The one box shown since the last call, or two empty texts.
    Seen TakeBox(UINT nTextID) {
        Seen seen;
        const std::vector<MessageBoxCapture>& arrBoxes = m_watcher.Boxes();
        std::string strText, strCaption;
        if (arrBoxes.size() == 1) {
            strText = arrBoxes[0].strText;
            strCaption = arrBoxes[0].strCaption;
        }
        seen.emplace_back(strText, Res(nTextID));
        seen.emplace_back(strCaption, Res(IDS_CAPTION));
        m_watcher.Clear();
        return seen;
    }

    CSimHost m_host;
    CMessageBoxWatcher m_watcher;
    HWND m_hHost = nullptr;
    ITradeRule* m_pRule = nullptr;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
};

}  // namespace

TEST_F(ForeignCaller, EveryOperationThatLoadsTextsGivesThisLibrarysTexts) {
    // One call of each operation that loads texts or shows a box, by the host's
    // rule of what it does.
    const std::map<HostCall, std::function<Seen()>> probes = {
        {HostCall::GetTradeRule,
         [&] {
             ITradeRule* pRule = GetTradeRule(m_hHost, &m_host.m_host, 0, m_hHost);
             if (pRule == nullptr) return Seen{{"no rule", ""}};
             const HWND hLabel = ::GetDlgItem(pRule->GetPanelHandle(), IDC_LABEL_MARKET_VOL);
             Seen seen{{WindowText(hLabel), Res(IDS_LABEL_MARKET_VOL)}};
             pRule->Release();
             return seen;
         }},
        {HostCall::DlgCreateControls,
         [&] {
             Dlg()->DestroyControls();
             Dlg()->CreateControls();
             return Seen{{WindowText(Control(IDC_LABEL_HEADING)), Res(IDS_LABEL_HEADING)}};
         }},
        {HostCall::DlgGetParam,
         [&] {
             ::SetWindowTextA(Control(IDC_EDIT_STEP), "200");
             ::SetWindowTextA(Control(IDC_EDIT_PERCENT), "");
             Seen seen{{Str(Dlg()->GetParam(1704157200, "t")), ""}};
             const Seen box = TakeBox(IDS_ERR_PCT_EMPTY);
             seen.insert(seen.end(), box.begin(), box.end());
             return seen;
         }},
        {HostCall::RuleMakeTask,
         [&] {
             m_host.m_request.m_eType = 6;  // a composite futures order
             ITradeTask* pTask = nullptr;
             Seen seen{{std::to_string(m_pRule->MakeTask(&m_host.m_request, &pTask)), "0"}};
             const Seen box = TakeBox(IDS_ERR_COMPOSITE);
             seen.insert(seen.end(), box.begin(), box.end());
             return seen;
         }},
        {HostCall::RuleMakeTaskFromParam,
         [&] {
             m_host.m_request.m_eType = 6;
             ITradeTask* pTask = nullptr;
             int nSending = -1;
             Seen seen{{std::to_string(m_pRule->MakeTaskFromParam(kParam, &m_host.m_request, &pTask, &nSending)), "0"}};
             const Seen box = TakeBox(IDS_ERR_COMPOSITE);
             seen.insert(seen.end(), box.begin(), box.end());
             return seen;
         }},
        {HostCall::RuleGetRuleName,
         [&] {
             return Seen{{Str(m_pRule->GetRuleName()), Res(IDS_RULE_NAME)}};
         }},
        {HostCall::TaskGetOrderText,
         [&] {
             const std::string strText = Str(m_pTask->GetOrderText("TXF.TF", 1, 3, 'B', 'R', 0, 0, 50, 0));
             const std::string strLimit = Res(IDS_PT_LIMIT);
             return Seen{{strText.find(strLimit) != std::string::npos ? strLimit : strText, strLimit}};
         }},
        {HostCall::TaskGetTaskRow,
         [&] {
             TaskRow row{};
             static_cast<ITradeTask*>(m_pTask)->GetTaskRow(&row);
             return Seen{{Str(row.m_strRuleName), Res(IDS_RULE_NAME)},
                         {Str(row.m_strStateText), Res(IDS_STATE_WATCHING)},
                         {Str(row.m_strSendMode), Res(IDS_MODE_DIRECT)}};
         }},
    };

    for (const auto& probe : probes) {
        const HostCallRule& row = kHostCallRules[static_cast<int>(probe.first)];
        SCOPED_TRACE(row.pszName);
        EXPECT_TRUE(RunsInOwnModuleState(row.eCall)) << "loads texts, yet runs in the caller's module state";
        Seen seen;
        {
            AFX_MANAGE_STATE(&g_foreign);
            seen = probe.second();
            EXPECT_EQ(AfxGetModuleState(), &g_foreign) << "the caller's state is not back";
        }
        for (const auto& s : seen) EXPECT_EQ(s.first, s.second);
    }
    // An operation the table says loads texts or shows a box has its call above.
    for (const HostCallRule& row : kHostCallRules) {
        if ((row.nTouches & (HOST_LOADS_STRINGS | HOST_SHOWS_BOX)) == 0) continue;
        EXPECT_EQ(probes.count(row.eCall), 1u) << row.pszName << " loads texts: it needs a call here";
    }
}

// The foreign state is what the texts depend on: without the switch the same
// load finds nothing.
TEST_F(ForeignCaller, TheForeignStateFindsNoneOfTheLibrarysTexts) {
    AFX_MANAGE_STATE(&g_foreign);
    EXPECT_EQ(Str(LoadRes(IDS_RULE_NAME)), "");
    EXPECT_EQ(Res(IDS_RULE_NAME), "POV");
}
