/*
 * Builds the main window and pumps its messages, turning each into work for the rule, the tasks,
 * the tick player or a script. Open makes everything in a fixed order and has to succeed before
 * StartScript and Run are of use. System calls enter through WindowProc, which finds the object
 * behind the window and passes on to OnMessage under a guard. Two members tie the parts together:
 * m_hWnd is set from WM_NCCREATE to WM_NCDESTROY, and m_nBusy is above zero while a call may wait
 * in a box's loop, which holds back sending and closing.
 */
#include "sim/hostapp/host_app.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ansi_text.h"
#include "execution_summary.h"
#include "replay_output.h"
#include "sim/host/sim_trade_service.h"
#include "sim/hostapp/callback_guard.h"
#include "sim/hostapp/host_app_timing.h"
#include "sim/hostapp/host_layout.h"
#include "sim/hostapp/window_text.h"
#include "sim/libs/market_data_set.h"

namespace {

const char kWindowClass[] = "PovHostWindow";
const char kTitle[] = "POV host";
const COLORREF kPanelColour = RGB(236, 233, 216);  // the order panel's colour 4, behind the rule's panel

// The message carries no parameters; the path waits in m_strTicksToOpen. Numbers from WM_APP up do
// not collide with system or control messages.
constexpr UINT WM_APP_OPEN_TICKS = WM_APP + 1;

// The rule's settings this host keeps, loaded into the panel at the start:
// the help text's example, N 200 and X 10 %, sent directly.
const char kStoredSettings[] = "_#F00=1.00_#F02=1_#F03=200_#F04=10";

}  // namespace

// m_tasks is handed m_host by reference, so m_host has to stay declared before it: members are
// built in declaration order and destroyed in reverse.
CHostApp::CHostApp() : m_tasks(m_host, *this) {}

// The window goes first, since its controls still use the font. The body also runs before any
// member is destroyed, so the rule is released while m_module still exists.
CHostApp::~CHostApp() {
    Close();
    if (m_hFont) DeleteObject(m_hFont);
}

// Null before the rule is made and again after WM_DESTROY, so callers test the result.
HWND CHostApp::Panel() const { return m_pRule ? m_pRule->GetPanelHandle() : nullptr; }

// Runs inside the guards' catch blocks. An exception can arrive while the controls are still being
// made, hence the test for the status line; stderr gets the text either way.
void CHostApp::ReportException(const char* pszWhat) {
    ++m_nStoppedExceptions;
    std::string strText = std::string("Stopped an exception: ") + (pszWhat ? pszWhat : "");
    std::fprintf(stderr, "pov-host: %s\n", strText.c_str());
    if (m_hWnd && Item(IDC_STATUS)) SetWindowTextA(Item(IDC_STATUS), strText.c_str());
}

// Data and plug-in are loaded before any window exists, so those failures have nothing to undo.
// Later failures destroy the window, and WM_DESTROY then releases the rule if there is one.
bool CHostApp::Open(const HostAppOptions& options, std::string* pError) {
    auto fail = [pError](const std::string& strWhy) {
        if (pError) *pError = strWhy;
        return false;
    };
    if (m_hWnd) return fail("the window is open already");
    if (!LoadDefaultMarketData()) return fail("the default market data set cannot be loaded");
    m_arrProducts = TicketProductsOf(DefaultMarketDataText());
    if (m_arrProducts.empty()) return fail("the market data set has no product to order");
    std::string strError;
    // A module that is already loaded is kept, so a further Open does not look at the plug-in path
    // again.
    if (!m_module.IsLoaded() &&
        !m_module.Load(options.m_strPluginPath.empty() ? CPluginModule::DefaultPath() : options.m_strPluginPath,
                       &strError))
        return fail("the plug-in: " + strError);

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Coordinates in pixels at the system's DPI, which the panel is told too.
    SetProcessDPIAware();
    if (options.m_nDpi > 0) {
        m_nDpi = options.m_nDpi;
    } else {
        // Asked after SetProcessDPIAware, because a process that is not DPI aware is told 96
        // whatever the real setting. 96 is also the fallback when no screen DC is to be had.
        HDC hScreen = GetDC(nullptr);
        m_nDpi = hScreen ? GetDeviceCaps(hScreen, LOGPIXELSY) : 96;
        if (hScreen) ReleaseDC(nullptr, hScreen);
        if (m_nDpi <= 0) m_nDpi = 96;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CHostApp::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    // A class brush given as a system colour is the colour's index plus one, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    // The class outlives the window, so a second window in the same process finds it registered;
    // that case is accepted.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return fail("the window class cannot be registered");

    // Not WS_CLIPCHILDREN: the group frames paint no inside, the window's
    // background shows there.
    const DWORD nStyle = WS_OVERLAPPEDWINDOW;
    SIZE client = InitialClientSize(m_nDpi);
    RECT rc = {0, 0, client.cx, client.cy};
    // Grows the client area by the frame and caption, which makes left and top negative. The
    // window's size is therefore a difference of edges and not rc.right or rc.bottom.
    AdjustWindowRectEx(&rc, nStyle, FALSE, 0);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The size is cut to the work area, then centred in it: a height of 800 in a work area from 0
    // to 1040 gives y = 120. If the work area could not be read it stays all zero, and the size is
    // kept with the corner at 0.
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (work.right > work.left && cx > work.right - work.left) cx = work.right - work.left;
    if (work.bottom > work.top && cy > work.bottom - work.top) cy = work.bottom - work.top;
    std::string strTitle =
        std::string(kTitle) + " - " + CPluginModule::FileName() + " - " + std::to_string(m_nDpi) + " DPI";
    // In the middle of the work area, where the boxes come up too.
    const int x = work.right > work.left ? work.left + (work.right - work.left - cx) / 2 : 0;
    const int y = work.bottom > work.top ? work.top + (work.bottom - work.top - cy) / 2 : 0;
    // The last argument reaches WindowProc in WM_NCCREATE, which stores it and sets m_hWnd.
    // CreateControls relies on m_hWnd, not on the handle returned here.
    HWND hWnd = CreateWindowExA(0, kWindowClass, strTitle.c_str(), nStyle, x, y, cx, cy, nullptr, nullptr,
                                GetModuleHandleA(nullptr), this);
    if (!hWnd) return fail("the window cannot be created");
    if (!CreateControls()) {
        DestroyWindow(hWnd);
        return fail("the window's controls cannot be created");
    }
    // CreateControls returns true when the rule is missing, so that this case gets its own
    // message.
    if (!m_pRule) {
        DestroyWindow(hWnd);
        return fail("GetTradeRule gave no rule");
    }
    // Controls are created with no size, so they are placed before the window is shown. The ticks
    // are opened before UpdateButtons, which reads the player's state, and the send timer starts
    // only once the rule exists.
    LayOut();
    UpdateTicket();
    OpenTicks(std::string());
    UpdateButtons();
    SetTimer(m_hWnd, TIMER_SEND, kSendEveryMs, nullptr);
    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    SetForegroundWindow(m_hWnd);
    // A tick file of the command line is opened from the loop: a box that
    // refuses it then has the window, and a script, to answer it.
    if (!options.m_strTicks.empty()) {
        // Copied into a member because options is only a reference and may be gone when the posted
        // message is handled.
        m_strTicksToOpen = options.m_strTicks;
        PostMessageA(m_hWnd, WM_APP_OPEN_TICKS, 0, 0);
    }
    return true;
}

// Size and place are left at zero for LayOut. WS_CLIPSIBLINGS keeps overlapping controls, such as
// a group frame and what it frames, from painting over each other. The id travels in the menu
// argument, as Windows expects for a child window.
HWND CHostApp::Make(const char* pszClass, const char* pszText, DWORD nStyle, int nId, DWORD nExStyle) {
    HWND hControl =
        CreateWindowExA(nExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | nStyle, 0, 0, 0, 0,
                        m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    if (hControl) SendMessageA(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    return hControl;
}

bool CHostApp::CreateControls() {
    LOGFONTA font = {};
    // A negative height asks for the character height without internal leading. 9 points are 12
    // pixels at 96 DPI (9 * 96 / 72) and 18 at 144.
    font.lfHeight = -MulDiv(9, m_nDpi, 72);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "\xb7\x73\xb2\xd3\xa9\xfa\xc5\xe9", LF_FACESIZE);  // 新細明體, as the panel
    // A null font is not treated as a failure: WM_SETFONT with null selects the system font.
    m_hFont = CreateFontIndirectA(&font);

    // In creation order, which is the order Tab follows; the rule's panel
    // comes after the ticket's fields, the two lists where they stand, and
    // the group frames last: they lie beneath what they frame.
    struct ControlKind {
        int m_nId;
        const char* m_pszClass;  // nullptr: the rule's panel, or a list view
        const char* m_pszText;
        DWORD m_nStyle;
        DWORD m_nExStyle;
    };
    // SS_NOPREFIX shows an ampersand as it is, so a product's or file's text is not changed by it.
    const DWORD nLabel = SS_LEFT | SS_NOPREFIX;
    // No CBS_SORT here: items keep the order in which they are added, so a list index is also an
    // index into the table that filled it.
    const DWORD nChoice = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD nButton = BS_PUSHBUTTON | WS_TABSTOP;
    // The row order is the creation order and so matters to both Tab and painting. ES_NUMBER
    // limits typing in the quantity to digits; the price goes without it, as it needs a decimal
    // point.
    const ControlKind arrControls[] = {
        {IDC_PRODUCT_LABEL, "STATIC", "Product", nLabel, 0},
        {IDC_PRODUCT, "COMBOBOX", "", nChoice, 0},
        {IDC_SIDE_LABEL, "STATIC", "Side", nLabel, 0},
        {IDC_SIDE, "COMBOBOX", "", nChoice, 0},
        {IDC_QTY_LABEL, "STATIC", "Quantity", nLabel, 0},
        {IDC_QTY, "EDIT", "50", ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP, WS_EX_CLIENTEDGE},
        {IDC_QTY_UNIT, "STATIC", "lots", nLabel, 0},
        {IDC_PRICE_LABEL, "STATIC", "Price", nLabel, 0},
        {IDC_PRICE_KIND, "COMBOBOX", "", nChoice, 0},
        {IDC_PRICE, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
        {IDC_PRICE_UNIT, "STATIC", "", nLabel, 0},
        {IDC_MODE_LABEL, "STATIC", "Send mode", nLabel, 0},
        {IDC_MODE, "COMBOBOX", "", nChoice, 0},
        {IDC_RULE_PANEL, nullptr, nullptr, 0, 0},
        {IDC_ARM, "BUTTON", "Arm", BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {IDC_TASKS, nullptr, nullptr, 0, 0},
        {IDC_STOP, "BUTTON", "Stop", nButton, 0},
        {IDC_START, "BUTTON", "Start", nButton, 0},
        {IDC_RESTART, "BUTTON", "Restart", nButton, 0},
        {IDC_REMOVE, "BUTTON", "Remove", nButton, 0},
        {IDC_OPEN, "BUTTON", "Open...", nButton, 0},
        {IDC_EXAMPLE, "BUTTON", "Example", nButton, 0},
        {IDC_PLAY, "BUTTON", "Play", nButton, 0},
        {IDC_PAUSE, "BUTTON", "Pause", nButton, 0},
        {IDC_STEP, "BUTTON", "Step", nButton, 0},
        {IDC_SPEED_LABEL, "STATIC", "Speed", nLabel, 0},
        {IDC_SPEED, "COMBOBOX", "", nChoice, 0},
        {IDC_SOURCE_LABEL, "STATIC", "Ticks", nLabel, 0},
        {IDC_SOURCE, "STATIC", "", nLabel | SS_ENDELLIPSIS, 0},
        {IDC_RECORD_LABEL, "STATIC", "Record", nLabel, 0},
        {IDC_RECORD, "STATIC", "", nLabel, 0},
        {IDC_TIME_LABEL, "STATIC", "Time", nLabel, 0},
        {IDC_TIME, "STATIC", "", nLabel, 0},
        {IDC_VOLUME_LABEL, "STATIC", "Day volume, pre-market incl.", nLabel, 0},
        {IDC_VOLUME, "STATIC", "", nLabel, 0},
        {IDC_ORDERS, nullptr, nullptr, 0, 0},
        {IDC_STATUS, "STATIC", "", nLabel | SS_SUNKEN | SS_ENDELLIPSIS, 0},
        {IDC_TICKET_GROUP, "BUTTON", "Order ticket", BS_GROUPBOX, 0},
        {IDC_TASKS_GROUP, "BUTTON", "Tasks", BS_GROUPBOX, 0},
        {IDC_PLAYER_GROUP, "BUTTON", "Tick player", BS_GROUPBOX, 0},
        {IDC_ORDERS_GROUP, "BUTTON", "Orders", BS_GROUPBOX, 0},
    };
    for (const ControlKind& control : arrControls) {
        bool bMade = true;
        if (control.m_nId == IDC_RULE_PANEL) {
            // The rule, with its panel as a child of this window and this
            // window as the owner of its boxes; the panel learns the DPI
            // before it is shown.
            m_host.m_panel.SetColor(4, kPanelColour);
            m_pRule = m_module.GetTradeRule()(m_hWnd, &m_host.m_host, 0, m_hWnd);
            // Leaves with the remaining controls not yet made. Open sees the null rule and
            // destroys the window.
            if (!m_pRule) return true;
            // WM_DESTROY undoes this with a null rule before the release, so the tasks hold no
            // pointer to a released rule.
            m_tasks.SetRule(m_pRule);
            m_pRule->SetDpi(m_nDpi);
            m_pRule->ApplyParam(CString(kStoredSettings));
            if (HWND hPanel = Panel()) ShowWindow(hPanel, SW_SHOW);
        } else if (control.m_nId == IDC_TASKS) {
            bMade = CreateTaskList();
        } else if (control.m_nId == IDC_ORDERS) {
            bMade = CreateOrdersList();
        } else {
            bMade = Make(control.m_pszClass, control.m_pszText, control.m_nStyle, control.m_nId, control.m_nExStyle);
        }
        if (!bMade) return false;
    }
    // The lists come from CreateTaskList and CreateOrdersList, so they are given the font here, as
    // Make does for the other controls.
    for (HWND hList : {m_taskList.Handle(), m_orderList.Handle()})
        SendMessageA(hList, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);

    for (const TicketProduct& product : m_arrProducts) {
        std::string strItem = product.m_strCode + " " + product.m_strName;
        SendMessageA(Item(IDC_PRODUCT), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strItem.c_str()));
    }
    // Setting a selection by message sends no CBN_SELCHANGE, so UpdateTicket does not run from
    // here; Open calls it afterwards.
    auto fill = [this](int nId, std::initializer_list<const char*> arrItems) {
        for (const char* pszItem : arrItems)
            SendMessageA(Item(nId), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
        SendMessageA(Item(nId), CB_SETCURSEL, 0, 0);
    };
    fill(IDC_SIDE, {"Buy", "Sell"});
    fill(IDC_PRICE_KIND, {"Market", "Limit", "Chase"});
    fill(IDC_MODE, {"Direct", "Confirm each"});
    SendMessageA(Item(IDC_PRODUCT), CB_SETCURSEL, 0, 0);
    for (const PlayerSpeed& speed : kSpeeds)
        SendMessageA(Item(IDC_SPEED), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(speed.m_pszText));
    // m_nSpeed starts at 1, so the second entry of kSpeeds is the one first shown.
    SendMessageA(Item(IDC_SPEED), CB_SETCURSEL, static_cast<WPARAM>(m_nSpeed), 0);
    return true;
}

void CHostApp::LayOut() {
    RECT rc = {};
    GetClientRect(m_hWnd, &rc);
    std::vector<ControlPlace> arrPlaces = LayOutControls(m_nDpi, rc.right, rc.bottom);
    // All moves are gathered and applied at once, which avoids the controls shifting one after
    // another on a resize.
    HDWP hPos = BeginDeferWindowPos(static_cast<int>(arrPlaces.size()));
    for (const ControlPlace& place : arrPlaces) {
        // The panel is the rule's own window and is reached through Panel, not by a control id. A
        // control that does not exist is passed over.
        HWND hControl = place.m_nId == IDC_RULE_PANEL ? Panel() : Item(place.m_nId);
        if (!hControl) continue;
        // A choice list is given the height of the list it drops as well.
        const int nHeight = place.m_rc.bottom - place.m_rc.top +
                            (IsChoiceList(place.m_nId) ? MulDiv(kDroppedListHeight, m_nDpi, 96) : 0);
        if (hPos)
            hPos = DeferWindowPos(hPos, hControl, nullptr, place.m_rc.left, place.m_rc.top,
                                  place.m_rc.right - place.m_rc.left, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // DeferWindowPos returns null on failure and frees the batch, so from then on nothing more may
    // be added and the batch may not be ended.
    if (hPos) EndDeferWindowPos(hPos);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CALLBACK CHostApp::WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    // The first point at which the object can be tied to the handle; later messages sent during
    // CreateWindowExA already find it.
    if (nMessage == WM_NCCREATE) {
        auto* pCreate = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* pApp = static_cast<CHostApp*>(pCreate->lpCreateParams);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pApp));
        pApp->m_hWnd = hWnd;
    }
    auto* pApp = reinterpret_cast<CHostApp*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // Windows sends WM_GETMINMAXINFO before WM_NCCREATE, when no object is stored yet. The same
    // path serves anything that comes after WM_NCDESTROY has cleared the pointer.
    if (!pApp) return DefWindowProcA(hWnd, nMessage, wParam, lParam);
    return Guarded<LRESULT>(
        0, [&]() { return pApp->OnMessage(nMessage, wParam, lParam); },
        [pApp](const char* pszWhat) { pApp->ReportException(pszWhat); });
}

LRESULT CHostApp::OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
    switch (nMessage) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY: {
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            if (pHeader && pHeader->idFrom == IDC_TASKS && pHeader->code == LVN_ITEMCHANGED) UpdateButtons();
            // The result has to go back to the list, which reads from it whether to draw the item
            // itself and which drawing stages to report next.
            if (pHeader && pHeader->idFrom == IDC_TASKS && pHeader->code == NM_CUSTOMDRAW)
                return DrawTaskCell(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return 0;
        }
        case WM_TIMER:
            if (wParam == TIMER_PLAYER) OnPlayerTimer();
            // A box opened during SendDue runs its own loop, which goes on delivering WM_TIMER
            // here. The raised count turns those nested ticks away, so SendDue is not entered a
            // second time.
            if (wParam == TIMER_SEND && m_nBusy == 0) {
                ++m_nBusy;
                m_tasks.SendDue();
                --m_nBusy;
                RefreshTasks();
            }
            if (wParam == TIMER_SCRIPT) OnScriptTimer();
            return 0;
        case WM_APP_OPEN_TICKS:
            OpenTicks(m_strTicksToOpen);
            return 0;
        case WM_SIZE:
            // A minimized window has an empty client area, and laying out for it would squeeze the
            // controls to nothing.
            if (wParam != SIZE_MINIMIZED) LayOut();
            return 0;
        case WM_GETMINMAXINFO: {
            SIZE minimum = MinimumClientSize(m_nDpi);
            RECT rc = {0, 0, minimum.cx, minimum.cy};
            // The limit is wanted for the whole window while MinimumClientSize gives the inside,
            // so the frame is added.
            AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE, 0);
            auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
            pInfo->ptMinTrackSize.x = rc.right - rc.left;
            pInfo->ptMinTrackSize.y = rc.bottom - rc.top;
            return 0;
        }
        case WM_CLOSE:
            // Not while a call waits in a box's loop: the rule and its tasks
            // are still on the stack.
            if (m_nBusy > 0) {
                // Run tests this flag after each message and destroys the window once the count is
                // back at zero.
                m_bCloseWhenIdle = true;
                return 0;
            }
            DestroyWindow(m_hWnd);
            return 0;
        // The order matters: timers stop first so that no tick finds released tasks, then the
        // tasks go, then the rule. The child windows still exist at this message, so the rule is
        // released while its panel is alive.
        case WM_DESTROY:
            KillTimer(m_hWnd, TIMER_PLAYER);
            KillTimer(m_hWnd, TIMER_SEND);
            KillTimer(m_hWnd, TIMER_SCRIPT);
            m_bPlaying = false;
            m_tasks.ReleaseAll();
            if (m_pRule) {
                m_tasks.SetRule(nullptr);
                m_pRule->Release();
                m_pRule = nullptr;
            }
            return 0;
        case WM_NCDESTROY: {
            // The handle is copied because m_hWnd is cleared before the default procedure, which
            // still needs it, gets this last message.
            HWND hWnd = m_hWnd;
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            m_hWnd = nullptr;
            // Wakes the loop, which ends with the window.
            m_bStopLoop = true;
            // GetMessageA would otherwise go on waiting, as m_bStopLoop is tested only between
            // messages. Unlike WM_QUIT, this leaves nothing in the queue that would end a later
            // loop on the thread.
            PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
            return DefWindowProcA(hWnd, nMessage, wParam, lParam);
        }
        default:
            return DefWindowProcA(m_hWnd, nMessage, wParam, lParam);
    }
}

void CHostApp::Run() {
    // Cleared at the start, so Run can be called again after a script has ended it with the window
    // still up.
    m_bStopLoop = false;
    PFN_ReceiveMsg pfnReceiveMsg = m_module.ReceiveMsg();
    MSG msg;
    while (!m_bStopLoop && m_hWnd) {
        BOOL nGot = GetMessageA(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT and -1 an error; in neither case is there a message to handle.
        if (nGot == 0 || nGot == -1) break;
        Guarded<int>(
            0,
            [&]() {
                // The plug-in first: a key it consumes goes no further.
                if (pfnReceiveMsg && pfnReceiveMsg(&msg)) return 0;
                // Gives Tab, Enter and the arrow keys their dialog meaning. A true result means
                // the message has been dealt with and must not be dispatched again. m_hWnd is
                // tested anew because the plug-in's call above may have ended the window.
                if (m_hWnd && IsDialogMessageA(m_hWnd, &msg)) return 0;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                return 0;
            },
            [this](const char* pszWhat) { ReportException(pszWhat); });
        // Carries out a WM_CLOSE that came while a box was open, now that the calls beneath the
        // box have returned.
        if (m_bCloseWhenIdle && m_nBusy == 0 && m_hWnd) {
            m_bCloseWhenIdle = false;
            DestroyWindow(m_hWnd);
        }
    }
}

void CHostApp::Close() {
    // DestroyWindow handles WM_DESTROY and WM_NCDESTROY before it returns, so m_hWnd is null
    // afterwards and a second Close does nothing.
    if (m_hWnd) DestroyWindow(m_hWnd);
}

void CHostApp::SetStatus(const std::string& strText) { SetWindowTextA(Item(IDC_STATUS), strText.c_str()); }

int CHostApp::ShowBox(const std::string& strText, UINT nType) {
    // The box's loop still delivers this window's messages; the count makes the send timer skip
    // its turn and WM_CLOSE wait until the box is answered.
    ++m_nBusy;
    int nAnswer = MessageBoxA(m_hWnd, strText.c_str(), kTitle, nType);
    --m_nBusy;
    return nAnswer;
}

void CHostApp::OnCommand(int nId, int nCode) {
    switch (nId) {
        case IDC_PRODUCT:
        case IDC_PRICE_KIND:
            if (nCode == CBN_SELCHANGE) UpdateTicket();
            return;
        case IDC_SPEED:
            if (nCode == CBN_SELCHANGE) {
                int nSpeed = static_cast<int>(SendMessageA(Item(IDC_SPEED), CB_GETCURSEL, 0, 0));
                // With no selection the list answers CB_ERR, which is -1, and the previous speed
                // stays.
                if (nSpeed >= 0 && nSpeed < kSpeedCount) m_nSpeed = nSpeed;
                // Starting again while playing puts the new speed to use at once instead of at the
                // next Play.
                if (m_bPlaying) StartPlaying();
            }
            return;
        case IDC_ARM:
            if (nCode == BN_CLICKED) OnArm();
            return;
        case IDC_STOP:
        case IDC_START:
        case IDC_RESTART:
        case IDC_REMOVE:
            if (nCode == BN_CLICKED) OnTaskButton(nId);
            return;
        case IDC_OPEN:
            if (nCode == BN_CLICKED) OnOpen();
            return;
        case IDC_EXAMPLE:
            if (nCode == BN_CLICKED) OpenTicks(std::string());
            return;
        case IDC_PLAY:
            // 0 sets no limit: the records are played to the end.
            if (nCode == BN_CLICKED) PlayRecords(0);
            return;
        case IDC_PAUSE:
            if (nCode == BN_CLICKED) StopPlaying();
            return;
        case IDC_STEP:
            if (nCode == BN_CLICKED && !m_bPlaying) FeedRecords(1);
            return;
        default:
            return;
    }
}

void CHostApp::UpdateButtons() {
    const bool bTask = m_taskList.Selected() >= 0;
    for (int nId : {IDC_STOP, IDC_START, IDC_RESTART, IDC_REMOVE}) EnableWindow(Item(nId), bTask);
    // At the end of the records Play and Step are both off, and Pause too once playing has
    // stopped; opening ticks brings them back after the next update.
    const bool bCanPlay = m_player.IsLoaded() && !m_player.AtEnd() && !m_bPlaying;
    EnableWindow(Item(IDC_PLAY), bCanPlay);
    EnableWindow(Item(IDC_STEP), bCanPlay);
    EnableWindow(Item(IDC_PAUSE), m_bPlaying);
}

bool CHostApp::StartScript(const std::string& strText, const ScriptSettings& settings, bool bCloseAtEnd,
                           std::string* pError) {
    std::vector<ScriptAction> arrActions;
    // Parsed before anything is changed, so a faulty text leaves an earlier script and its
    // settings as they were.
    if (!ParseScript(strText, arrActions, pError)) return false;
    if (!m_hWnd) {
        if (pError) *pError = "the window is not open";
        return false;
    }
    m_pScript.reset(new CScriptRunner(*this, std::move(arrActions), settings));
    m_bCloseAtScriptEnd = bCloseAtEnd;
    m_bScriptEnded = false;
    // Nothing of the script runs in this call; its steps come with the timer, and so need a
    // running message loop.
    SetTimer(m_hWnd, TIMER_SCRIPT, kScriptEveryMs, nullptr);
    return true;
}

// Only notes the end, whatever the outcome. The call may come from inside the runner's Tick, so
// OnScriptTimer does the rest after Tick has returned.
void CHostApp::ScriptEnded(bool) { m_bScriptEnded = true; }

void CHostApp::OnScriptTimer() {
    // Unlike sending, this goes on while m_nBusy is above zero, so a script can answer a box that
    // is waiting.
    if (m_pScript && !m_bScriptEnded) m_pScript->Tick();
    // The end is acted on once nothing waits in a box's loop any more.
    if (!m_bScriptEnded || m_nBusy > 0) return;
    // Stopped before the report, so that the end is handled once and not again at each tick.
    KillTimer(m_hWnd, TIMER_SCRIPT);
    for (const std::string& strLine : m_pScript->Report()) std::fprintf(stderr, "pov-host: %s\n", strLine.c_str());
    std::fflush(stderr);
    // Closing is posted, so this handler returns before the window goes, and WM_CLOSE makes its
    // own check of m_nBusy. Otherwise only the loop ends, and the window stays for the caller of
    // Run.
    if (m_bCloseAtScriptEnd)
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    else
        m_bStopLoop = true;
}
