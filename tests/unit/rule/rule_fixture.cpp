/*
 * Builds the surroundings of each RuleTest and takes them down again. SetUp starts the message box
 * answering, makes a host window, gets the rule through GetTradeRule and then sizes and shows its
 * panel; TearDown undoes this in reverse. The helpers find controls by id under m_hPanel, so they
 * need a SetUp that succeeded.
 */
#include "rule_fixture.h"

#include "message_boxes.h"

namespace {
const char* const HOST_CLASS = "PovTestHostWindow";
}  // namespace

HWND CreateHostWindow() {
    // A class name can be registered only once in a process, while each test makes its own window.
    // A failed registration leaves this false and is tried again.
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = HOST_CLASS;
        s_bRegistered = ::RegisterClassA(&wc) != 0;
    }
    HWND hWnd = ::CreateWindowExA(0, HOST_CLASS, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 700, 500, nullptr,
                                  nullptr, nullptr, nullptr);
    if (hWnd != nullptr) ::ShowWindow(hWnd, SW_SHOW);
    return hWnd;
}

void RuleTest::SetUp() {
    StartAnsweringBoxes();
    m_hHostWnd = CreateHostWindow();
    ASSERT_NE(m_hHostWnd, nullptr);
    m_pRule = GetTradeRule(m_hHostWnd, &m_host.m_host, 0, m_hHostWnd);
    ASSERT_NE(m_pRule, nullptr);
    m_hPanel = m_pRule->GetPanelHandle();
    ASSERT_NE(m_hPanel, nullptr);
    // The host places and shows the panel itself.
    ::MoveWindow(m_hPanel, 0, 0, 640, 480, TRUE);
    ::ShowWindow(m_hPanel, SW_SHOW);
}

// Runs even when an assertion stopped SetUp halfway, hence the null checks. The rule goes before
// the host window, which would otherwise destroy the panel under it.
void RuleTest::TearDown() {
    if (m_pRule != nullptr) m_pRule->Release();
    m_pRule = nullptr;
    if (m_hHostWnd != nullptr) ::DestroyWindow(m_hHostWnd);
    m_hHostWnd = nullptr;
    StopAnsweringBoxes();
}

// The sanitizer would check this cast against the rule's type information,
// which the plug-in does not export (only its two functions leave it).
[[gnu::no_sanitize("vptr")]] IduVovidOvirDlg* DlgOf(ITradeRule* pRule) {
    // The two interfaces are unrelated bases, so the cast goes down to the whole object and up
    // again, shifting the address.
    return static_cast<IduVovidOvirDlg*>(static_cast<CduVovidOvir_Pelk_POV*>(pRule));
}

IduVovidOvirDlg* RuleTest::Dlg() const { return DlgOf(m_pRule); }

std::vector<int> RuleTest::RectInPanel(int nID) const {
    RECT rcPanel = {}, rc = {};
    ::GetWindowRect(m_hPanel, &rcPanel);
    // A missing control gives an empty vector, which equals no expected rectangle.
    if (!::GetWindowRect(Control(nID), &rc)) return {};
    return {static_cast<int>(rc.left - rcPanel.left), static_cast<int>(rc.top - rcPanel.top),
            static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top)};
}

std::string RuleTest::Text(int nID) const {
    char sz[1024] = {};
    const int n = ::GetWindowTextA(Control(nID), sz, static_cast<int>(sizeof(sz)));
    return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
}

// Hands the message straight to ReceiveMsg without a queue; the 1 in lParam is the repeat count.
int RuleTest::KeyDown(HWND hTarget, UINT nKey) const {
    MSG msg = {};
    msg.hwnd = hTarget;
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    msg.lParam = 1;
    return ReceiveMsg(&msg);
}

void RuleTest::TypeSettings(const char* pszStep, const char* pszPercent) const {
    SetText(4002, pszStep);
    SetText(4003, pszPercent);
}

std::vector<ShownBox> RuleTest::Boxes() const { return AnsweredBoxes(); }

void RuleTest::ClearBoxes() { ClearAnsweredBoxes(); }

std::vector<std::string> RuleTest::LogLines() const {
    std::vector<std::string> arrLines;
    for (const SimLogLine& line : m_host.m_log.Lines())
        if (line.strText.rfind("CduVovidOvir_Pelk_POV::", 0) == 0) arrLines.push_back(line.strText);
    return arrLines;
}
