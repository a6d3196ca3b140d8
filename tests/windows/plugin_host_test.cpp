// The plug-in as the host meets it: a DLL found by name, its two exports
// looked up by their plain names, a rule driven through its tables alone,
// keys offered through ReceiveMsg before dispatch. This program carries no
// string table of its own: every text the panel shows comes from the DLL.
#include <gtest/gtest.h>

#include <string>

#include "host/rule_interfaces.h"
#include "sim/host/sim_host.h"
#include "sim/libs/vexproxy_sim.h"
#include "sim/msgbox/message_box_watcher.h"
#include "windows/bridged_plugin.h"

namespace {

const char* const kPluginFile = "duVovidOvir_Pelk_POV.dll";

std::string WindowText(HWND hWnd) {
    char sz[1024] = {};
    const int n = ::GetWindowTextA(hWnd, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

// String nID of a module's own table, as the system reads it.
std::string ModuleString(HMODULE hModule, UINT nID) {
    char sz[1024] = {};
    const int n = ::LoadStringA(hModule, nID, sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hModule = ::LoadLibraryA(kPluginFile);
        ASSERT_NE(m_hModule, nullptr) << "LoadLibraryA failed: " << ::GetLastError();
        m_pfnGetTradeRule = BridgedGetTradeRule(m_hModule);
        m_pfnReceiveMsg = reinterpret_cast<PFN_ReceiveMsg>(::GetProcAddress(m_hModule, "ReceiveMsg"));
        ASSERT_NE(m_pfnGetTradeRule, nullptr);
        ASSERT_NE(m_pfnReceiveMsg, nullptr);

        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "PovHostScreen";
        ::RegisterClassA(&wc);
        m_hHostWnd = ::CreateWindowExA(0, "PovHostScreen", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500,
                                       nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hHostWnd, nullptr);
        VexSimReset();
    }
    void TearDown() override {
        if (m_hHostWnd != nullptr) ::DestroyWindow(m_hHostWnd);
        if (m_hModule != nullptr) {
            EXPECT_TRUE(::FreeLibrary(m_hModule));
        }
    }
    int KeyDown(HWND hTarget, UINT nKey) const {
        MSG msg = {};
        msg.hwnd = hTarget;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return m_pfnReceiveMsg(&msg);
    }

    HMODULE m_hModule = nullptr;
    PFN_GetTradeRule m_pfnGetTradeRule = nullptr;
    PFN_ReceiveMsg m_pfnReceiveMsg = nullptr;
    HWND m_hHostWnd = nullptr;
    CSimHost m_host;
};

}  // namespace

TEST_F(PluginHostTest, OnlyThePlainNamesAreFound) {
    for (const char* pszName : {"_GetTradeRule", "GetTradeRule@16", "_ReceiveMsg", "ReceiveMsg@4"})
        EXPECT_EQ(::GetProcAddress(m_hModule, pszName), nullptr) << pszName;
}

TEST_F(PluginHostTest, ARuleFromTheDllShowsTheDllsTexts) {
    ITradeRule* pRule = m_pfnGetTradeRule(m_hHostWnd, &m_host.m_host, 0, m_hHostWnd);
    ASSERT_NE(pRule, nullptr);
    HWND hPanel = pRule->GetPanelHandle();
    ASSERT_NE(hPanel, nullptr);
    EXPECT_EQ(::GetParent(hPanel), m_hHostWnd);
    EXPECT_EQ(::GetDlgCtrlID(hPanel), 5000);
    // The texts are the DLL's resource strings, not this program's (it has none).
    EXPECT_EQ(ModuleString(::GetModuleHandleA(nullptr), 5053), "");
    for (const auto& c : {std::make_pair(4001, 5051u), std::make_pair(4005, 5053u), std::make_pair(4009, 5058u)}) {
        const std::string strExpected = ModuleString(m_hModule, c.second);
        EXPECT_FALSE(strExpected.empty()) << c.second;
        EXPECT_EQ(WindowText(::GetDlgItem(hPanel, c.first)), strExpected) << c.first;
    }
    EXPECT_EQ(std::string(pRule->GetRuleName().GetString()), ModuleString(m_hModule, 5001));
    EXPECT_EQ(pRule->GetRuleId(), CString("65FACE81-9749-4B11-8862-069997195D13"));
    pRule->Release();
    EXPECT_FALSE(::IsWindow(hPanel));
}

TEST_F(PluginHostTest, TheHostDrivesSettingsKeysAndTasks) {
    ITradeRule* pRule = m_pfnGetTradeRule(m_hHostWnd, &m_host.m_host, 12345, m_hHostWnd);
    ASSERT_NE(pRule, nullptr);
    HWND hPanel = pRule->GetPanelHandle();
    ::MoveWindow(hPanel, 0, 0, 640, 480, TRUE);
    ::ShowWindow(hPanel, SW_SHOW);
    IduVovidOvirDlg* pDlg = BridgedDlgOf(pRule);

    EXPECT_EQ(pRule->ApplyParam("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=x"), 1);
    HWND hStep = ::GetDlgItem(hPanel, 4002);
    HWND hPercent = ::GetDlgItem(hPanel, 4003);
    EXPECT_EQ(WindowText(hStep), "200");
    EXPECT_EQ(WindowText(hPercent), "10");

    // Keys, as the host offers each message before it dispatches it.
    ::SetFocus(hStep);
    EXPECT_EQ(KeyDown(hStep, 'A'), 1);
    EXPECT_EQ(KeyDown(hStep, '5'), 0);
    EXPECT_EQ(KeyDown(hStep, VK_TAB), 1);
    EXPECT_EQ(::GetFocus(), hPercent);
    EXPECT_EQ(KeyDown(m_hHostWnd, 'A'), 0);
    EXPECT_EQ(m_pfnReceiveMsg(nullptr), 0);

    // A task from the panel, its product opened, and given back by the host.
    m_host.m_request.m_strProdID = "2330.TW";
    m_host.m_request.m_nVol = 3000;
    ITradeTask* pTask = nullptr;
    ASSERT_EQ(pRule->MakeTask(&m_host.m_request, &pTask), 1);
    ASSERT_NE(pTask, nullptr);
    EXPECT_EQ(pTask->GetTaskId().GetLength(), 36);
    EXPECT_EQ(VexSimOpenHandles(), 1);
    pTask->Release();
    EXPECT_EQ(VexSimOpenHandles(), 0);

    // An error box owned by the host's window, answered here.
    {
        CMessageBoxWatcher watcher;
        ASSERT_TRUE(watcher.IsWatching());
        ::SetWindowTextA(hPercent, "");
        EXPECT_TRUE(pDlg->GetParam(1704186000, "t").IsEmpty());
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        EXPECT_EQ(watcher.Boxes()[0].strText, ModuleString(m_hModule, 5022));
        EXPECT_EQ(watcher.Boxes()[0].strCaption, ModuleString(m_hModule, 5059));
        EXPECT_EQ(watcher.Boxes()[0].hOwner, m_hHostWnd);
    }
    pRule->Release();
    EXPECT_FALSE(::IsWindow(hPanel));
}
