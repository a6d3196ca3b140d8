// pov-host's window: an order ticket with the rule's own settings panel in
// it and an Arm button; the list of armed tasks with Stop, Start, Restart and
// Remove; a tick player; and the orders the tasks handed over. The plug-in is
// loaded through its two exports and sees the simulated host's services, as
// with pov-replay; every message of the loop is offered to ReceiveMsg first.
#pragma once

// The common controls need the system's types first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "sim/driver/plugin_module.h"
#include "sim/host/sim_host.h"
#include "sim/hostapp/host_tasks.h"
#include "sim/hostapp/list_view.h"
#include "sim/hostapp/script_runner.h"
#include "sim/hostapp/tick_player.h"
#include "sim/hostapp/ticket_products.h"

struct HostAppOptions {
    int m_nDpi = 0;               // 0: the system's
    std::string m_strTicks;       // loaded at the start; "" = the built-in example
    std::string m_strPluginPath;  // "" = the plug-in beside the program
};

class CHostApp final : private IHostTaskEvents, private IScriptHost {
public:
    CHostApp();
    ~CHostApp();
    CHostApp(const CHostApp&) = delete;
    CHostApp& operator=(const CHostApp&) = delete;

    // Loads the market data and the plug-in, makes the window and its rule,
    // shows it. false with the reason.
    bool Open(const HostAppOptions& options, std::string* pError);
    // A script that runs from the next tick on; when it ends the window
    // closes (bCloseAtEnd) or Run returns with the window still up.
    bool StartScript(const std::string& strText, const ScriptSettings& settings, bool bCloseAtEnd, std::string* pError);
    // The message loop, until the window is gone or a script that keeps it ends.
    void Run();
    // Destroys the window: every task and the rule are released.
    void Close();

    HWND Window() const { return m_hWnd; }
    HWND Panel() const;
    int Dpi() const { return m_nDpi; }
    const CScriptRunner* Script() const { return m_pScript.get(); }
    const CHostTasks& Tasks() const { return m_tasks; }
    // Exceptions stopped at the window's callbacks so far.
    int StoppedExceptions() const { return m_nStoppedExceptions; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void ReportException(const char* pszWhat);

    bool CreateControls();
    HWND Make(const char* pszClass, const char* pszText, DWORD nStyle, int nId, DWORD nExStyle = 0);
    HWND Item(int nId) const { return GetDlgItem(m_hWnd, nId); }
    void LayOut();
    void OnCommand(int nId, int nCode);
    void UpdateTicket();
    void UpdateButtons();
    void SetStatus(const std::string& strText);
    int ShowBox(const std::string& strText, UINT nType);

    // The order ticket (host_ticket.cpp).
    const TicketProduct* SelectedProduct() const;
    bool ReadTicket(CSimOrderRequest& request, const TicketProduct*& pProduct);
    void OnArm();

    // The orders list (host_orders_list.cpp).
    bool CreateOrdersList();

    // The task list (host_task_list.cpp).
    bool CreateTaskList();
    void RefreshTasks();
    // The progress column's bar.
    LRESULT DrawTaskCell(NMLVCUSTOMDRAW& draw);
    void OnTaskButton(int nId);
    bool ConfirmOrders(const CHostTask& task, const HostTaskRow& row) override;
    void OrderSent(const CHostTask& task, const SimSubmittedOrder& order, int nTrigger) override;

    // The tick player (host_player.cpp).
    void OnOpen();
    // Feeds up to nRecords records; how many there were.
    size_t FeedRecords(size_t nRecords);
    void StartPlaying();
    void StopPlaying();
    void OnPlayerTimer();
    void ShowPlayerValues();

    // IScriptHost.
    HWND MainWindow() override { return m_hWnd; }
    HWND PanelWindow() override { return Panel(); }
    bool IsBusy() override { return m_nBusy > 0; }
    void OpenTicks(const std::string& strPath) override;
    void PlayRecords(size_t nRecords) override;
    bool IsPlaying() override { return m_bPlaying; }
    void ScriptEnded(bool bPassed) override;
    void OnScriptTimer();

    CPluginModule m_module;
    CSimHost m_host;
    CHostTasks m_tasks;
    CTickPlayer m_player;
    std::vector<TicketProduct> m_arrProducts;
    ITradeRule* m_pRule = nullptr;
    HWND m_hWnd = nullptr;
    HFONT m_hFont = nullptr;
    int m_nDpi = 96;
    CListView m_taskList;
    CListView m_orderList;
    std::vector<double> m_arrProgress;  // each task row's lots sent of its total, 0 to 1
    // Calls that may wait in a modal loop (the plug-in's boxes, the host's
    // prompts and boxes) under way: the timers wait meanwhile.
    int m_nBusy = 0;
    std::string m_strTicksToOpen;  // the command line's tick file
    bool m_bPlaying = false;
    size_t m_nPlayLeft = 0;  // records before the player pauses; 0 = to the end
    int m_nSpeed = 1;        // index of the speed list
    std::unique_ptr<CScriptRunner> m_pScript;
    bool m_bCloseAtScriptEnd = true;
    bool m_bScriptEnded = false;
    bool m_bCloseWhenIdle = false;
    bool m_bStopLoop = false;
    int m_nStoppedExceptions = 0;
};
