/*
 * Drives the host window through its controls, trying one action for each Tick. Tick picks the
 * action at m_nNext, Run carries it out by its verb, and the result decides: DONE moves on, AGAIN
 * repeats it on a later tick, FAILED ends the script. A value that is merely wrong is counted and
 * reported while the script goes on. Ticks can nest, since an action may sit in a message box's
 * loop while a later tick answers that box. m_nWaiting and m_nWaitSince are one clock shared by
 * the waiting actions.
 */
#include "sim/hostapp/script_runner.h"

#include <cstdio>
#include <cstdlib>

#include "ansi_text.h"
#include "sim/hostapp/host_layout.h"
#include "sim/hostapp/list_view.h"
#include "sim/hostapp/message_boxes.h"
#include "sim/hostapp/utf8_text.h"
#include "sim/hostapp/window_text.h"

namespace {

constexpr int kStepBox = 4002;     // the panel's box for the market volume step
constexpr int kPercentBox = 4003;  // and for the percentage

std::string Quoted(const std::string& strAnsi) { return "'" + replay::AnsiToUtf8(strAnsi) + "'"; }

bool FileExists(const std::string& strPath) {
    DWORD nAttributes = GetFileAttributesA(strPath.c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES && !(nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsAbsolute(const std::string& strPath) {
    return (!strPath.empty() && (strPath[0] == '/' || strPath[0] == '\\')) || (strPath.size() > 1 && strPath[1] == ':');
}

// The key a character is typed with; 0 for one the script cannot type.
UINT KeyOf(char c) {
    // Virtual key codes of digits and letters are the ASCII codes of the digits and capitals, so
    // 'a' and 'A' both give 0x41.
    if (c >= '0' && c <= '9') return static_cast<UINT>(c);
    if (c >= 'a' && c <= 'z') return static_cast<UINT>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<UINT>(c);
    if (c == '.') return VK_OEM_PERIOD;
    if (c == '-') return VK_OEM_MINUS;
    if (c == ' ') return VK_SPACE;
    return 0;
}

struct NamedId {
    const char* m_pszName;
    int m_nId;
};

// The names are the words script.cpp allows after press; one added there needs its control here,
// or IdOf gives 0.
const NamedId kButtons[] = {{"arm", IDC_ARM},         {"stop", IDC_STOP},     {"start", IDC_START},
                            {"restart", IDC_RESTART}, {"remove", IDC_REMOVE}, {"example", IDC_EXAMPLE},
                            {"play", IDC_PLAY},       {"pause", IDC_PAUSE},   {"step", IDC_STEP}};
const NamedId kValues[] = {{"time", IDC_TIME}, {"volume", IDC_VOLUME}, {"record", IDC_RECORD}, {"source", IDC_SOURCE}};
// The speed list's entries, in its order.
const char* const kSpeeds[] = {"1", "2", "5", "10", "50", "max"};

int IdOf(const NamedId* pTable, size_t nCount, const std::string& strName) {
    for (size_t i = 0; i < nCount; ++i)
        if (strName == pTable[i].m_pszName) return pTable[i].m_nId;
    return 0;
}

}  // namespace

// The list is not changed after this: Tick keeps references into it, and an action's index is
// worked out from its address.
CScriptRunner::CScriptRunner(IScriptHost& host, std::vector<ScriptAction> arrActions, ScriptSettings settings)
    : m_host(host), m_arrActions(std::move(arrActions)), m_settings(std::move(settings)) {}

HWND CScriptRunner::Control(int nId) { return GetDlgItem(m_host.MainWindow(), nId); }

void CScriptRunner::Note(const ScriptAction& a, const std::string& strText) {
    m_arrReport.push_back("line " + std::to_string(a.m_nLine) + ": " + strText);
}

// For what the script cannot go on from: Tick ends the script on the FAILED returned here. Answer
// and Check count a mere mismatch themselves and return DONE.
CScriptRunner::EResult CScriptRunner::Fail(const ScriptAction& a, const std::string& strWhy) {
    ++m_nFailures;
    Note(a, a.m_strVerb + ": " + strWhy);
    return FAILED;
}

// The first call for an action starts its clock and returns false; later ones measure. The
// unsigned difference holds when GetTickCount wraps: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
bool CScriptRunner::Waited(const ScriptAction& a) {
    const size_t nIndex = static_cast<size_t>(&a - m_arrActions.data());
    if (m_nWaiting != nIndex) {
        m_nWaiting = nIndex;
        m_nWaitSince = GetTickCount();
        return false;
    }
    return GetTickCount() - m_nWaitSince > m_settings.m_nTimeoutMs;
}

void CScriptRunner::Finish() {
    if (m_bFinished) return;
    // Set before the host is told, so that a Tick or Finish coming from within ScriptEnded does
    // nothing.
    m_bFinished = true;
    m_arrReport.push_back(m_nFailures == 0 ? "script passed"
                                           : "script failed: " + std::to_string(m_nFailures) + " of its actions");
    m_host.ScriptEnded(m_nFailures == 0);
}

void CScriptRunner::Tick() {
    if (m_bFinished) return;
    if (m_nNext >= m_arrActions.size()) {
        // The last action may still wait in a box's loop further up.
        if (!m_host.IsBusy()) Finish();
        return;
    }
    const size_t nIndex = m_nNext;
    const ScriptAction& a = m_arrActions[nIndex];
    // A busy window holds back this action without touching m_nNext; Waited gives the box's loop
    // its time before the script gives up.
    if (m_host.IsBusy() && !RunsDuringBox(a)) {
        // Something waits in a modal loop that this action cannot answer.
        if (Waited(a)) {
            ShownBox box;
            Fail(a, FindShownBox(box) ? "a message box is up: " + Quoted(box.m_strText) : "the window stays busy");
            DismissShownBoxes();
            Finish();
        }
        return;
    }
    // The next action may run from within this one (it waits in a box's loop).
    m_nNext = nIndex + 1;
    EResult eResult = Run(a);
    if (eResult == AGAIN) {
        m_nNext = nIndex;
        // This starts the clock for actions that keep none of their own, such as wait. The limit
        // holds for sleep too: with 30000, sleep 40000 times out.
        if (Waited(a)) {
            Fail(a, "timed out");
            DismissShownBoxes();
            Finish();
        }
        return;
    }
    m_nWaiting = static_cast<size_t>(-1);
    if (eResult == FAILED) {
        DismissShownBoxes();
        Finish();
    }
}

CScriptRunner::EResult CScriptRunner::Run(const ScriptAction& a) {
    const std::string& v = a.m_strVerb;
    const std::vector<std::string>& w = a.m_arrWords;
    if (v == "product" || v == "side" || v == "qty" || v == "price" || v == "mode") return Ticket(a);
    if (v == "set" || v == "type") return PanelBox(a);
    if (v == "press") return Press(a);
    if (v == "select") {
        HWND hList = Control(IDC_TASKS);
        // Rows count from 1 in the script and from 0 in the list: select 3 asks for row 2, which a
        // list of two rows does not have.
        int nRow = std::atoi(w[0].c_str()) - 1;
        if (nRow >= CListView::RowsOf(hList))
            return Fail(a, "the task list has " + std::to_string(CListView::RowsOf(hList)) + " rows");
        CListView::SelectIn(hList, nRow);
        return DONE;
    }
    if (v == "open") {
        std::string strPath = a.m_strRest == "example" ? std::string() : a.m_strRest;
        if (!strPath.empty() && !IsAbsolute(strPath) && !m_settings.m_strBaseDir.empty())
            strPath = m_settings.m_strBaseDir + "\\" + strPath;
        m_host.OpenTicks(strPath);
        return DONE;
    }
    if (v == "speed") {
        for (size_t i = 0; i < sizeof(kSpeeds) / sizeof(kSpeeds[0]); ++i)
            if (w[0] == kSpeeds[i]) {
                HWND hSpeed = Control(IDC_SPEED);
                SendMessageA(hSpeed, CB_SETCURSEL, i, 0);
                // CB_SETCURSEL does not notify the parent, so the window would not learn of the
                // new speed without this message.
                SendMessageA(m_host.MainWindow(), WM_COMMAND, MAKEWPARAM(IDC_SPEED, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(hSpeed));
            }
        return DONE;
    }
    if (v == "play") {
        // PlayRecords is called directly, past the button, so its disabled state has to be asked
        // for here.
        if (!IsWindowEnabled(Control(IDC_PLAY))) return Fail(a, "the Play button is disabled");
        m_host.PlayRecords(w.empty() ? 0 : static_cast<size_t>(std::atol(w[0].c_str())));
        return DONE;
    }
    // A player that is not playing, even one never started, ends the wait at once.
    if (v == "wait") return m_host.IsPlaying() ? AGAIN : DONE;
    if (v == "answer") return Answer(a);
    if (v == "wait-box") {
        ShownBox box;
        return FindShownBox(box) ? DONE : AGAIN;
    }
    if (v == "shot") return Shot(a);
    if (v == "sleep") {
        const size_t nIndex = static_cast<size_t>(&a - m_arrActions.data());
        if (m_nWaiting != nIndex) {
            m_nWaiting = nIndex;
            m_nWaitSince = GetTickCount();
        }
        return GetTickCount() - m_nWaitSince >= static_cast<DWORD>(std::atol(w[0].c_str())) ? DONE : AGAIN;
    }
    if (v == "check") return Check(a);
    return Fail(a, "not an action");
}

CScriptRunner::EResult CScriptRunner::Ticket(const ScriptAction& a) {
    const std::string& v = a.m_strVerb;
    const std::vector<std::string>& w = a.m_arrWords;
    // Selects by position and then sends the notice that a choice by hand would bring; the numbers
    // passed below are therefore tied to the order of the lists.
    auto choose = [&](int nId, int nIndex) {
        HWND hCombo = Control(nId);
        SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        SendMessageA(m_host.MainWindow(), WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    };
    if (v == "product") {
        HWND hCombo = Control(IDC_PRODUCT);
        int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char szItem[256] = {};
            // Leaves room for the terminating zero in the 256 bytes; CB_GETLBTEXT takes no buffer
            // size.
            if (SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 255) continue;
            SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
            std::string strItem = szItem;
            // The code must be the whole entry or be followed by a blank: "ABC" takes "ABC Name"
            // but not "ABCD Name".
            if (strItem == w[0] || strItem.compare(0, w[0].size() + 1, w[0] + " ") == 0) {
                choose(IDC_PRODUCT, i);
                return DONE;
            }
        }
        return Fail(a, "the ticket offers no product " + w[0]);
    }
    if (v == "side") {
        choose(IDC_SIDE, w[0] == "buy" ? 0 : 1);
        return DONE;
    }
    if (v == "qty") {
        SetWindowTextA(Control(IDC_QTY), Utf8ToAnsi(a.m_strRest).c_str());
        return DONE;
    }
    if (v == "price") {
        choose(IDC_PRICE_KIND, w[0] == "market" ? 0 : w[0] == "limit" ? 1 : 2);
        if (w[0] != "market") SetWindowTextA(Control(IDC_PRICE), Utf8ToAnsi(a.m_strRest).c_str());
        return DONE;
    }
    choose(IDC_MODE, w[0] == "direct" ? 0 : 1);
    return DONE;
}

CScriptRunner::EResult CScriptRunner::PanelBox(const ScriptAction& a) {
    HWND hBox = GetDlgItem(m_host.PanelWindow(), a.m_arrWords[0] == "step" ? kStepBox : kPercentBox);
    if (!hBox) return Fail(a, "the panel has no box " + a.m_arrWords[0]);
    const std::string strText = Utf8ToAnsi(a.m_strRest);
    if (a.m_strVerb == "set") {
        SetWindowTextA(hBox, strText.c_str());
        return DONE;
    }
    // One key a tick, through the message queue: the host's loop offers it
    // to the plug-in's ReceiveMsg before it translates and dispatches it, and
    // its character reaches the box before the next key is looked at, as
    // with a person typing.
    const size_t nIndex = static_cast<size_t>(&a - m_arrActions.data());
    // Only the first try sets up: the count goes back to 0, and an empty selection at the end
    // makes the keys append to the text already there.
    if (m_nWaiting != nIndex) {
        m_nWaiting = nIndex;
        m_nWaitSince = GetTickCount();
        m_nTyped = 0;
        SetFocus(hBox);
        int nEnd = GetWindowTextLengthA(hBox);
        SendMessageA(hBox, EM_SETSEL, static_cast<WPARAM>(nEnd), nEnd);
    }
    // Asked before sending, so "1.5" takes three ticks to send and a fourth to finish; the last
    // key thus has a tick to be handled before the next action.
    if (m_nTyped >= strText.size()) return DONE;
    const char c = strText[m_nTyped++];
    UINT nKey = KeyOf(c);
    if (nKey == 0) return Fail(a, std::string("cannot type '") + c + "'");
    // The keys are posted to the box itself, which would take them even without the focus.
    if (GetFocus() != hBox) return Fail(a, "the box lost the focus");
    // lParam of a key message: repeat count 1 in the low word, scan code from bit 16; the key-up
    // adds bits 30 and 31, down before and now released.
    LPARAM nScan = static_cast<LPARAM>(MapVirtualKeyA(nKey, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(hBox, WM_KEYDOWN, nKey, 1 | nScan);
    PostMessageA(hBox, WM_KEYUP, nKey, 1 | nScan | (static_cast<LPARAM>(3) << 30));
    return AGAIN;
}

CScriptRunner::EResult CScriptRunner::Press(const ScriptAction& a) {
    int nId = IdOf(kButtons, sizeof(kButtons) / sizeof(kButtons[0]), a.m_arrWords[0]);
    HWND hButton = Control(nId);
    if (!hButton) return Fail(a, "no button " + a.m_arrWords[0]);
    // The command sent below would reach the window even from a disabled button, so the state is
    // tested first.
    if (!IsWindowEnabled(hButton)) return Fail(a, "the " + WindowText(hButton) + " button is disabled");
    // The command its click sends; it may wait in a box's loop before it returns.
    SendMessageA(m_host.MainWindow(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    return DONE;
}

CScriptRunner::EResult CScriptRunner::Answer(const ScriptAction& a) {
    ShownBox box;
    if (!FindShownBox(box)) return AGAIN;
    const std::string& strButton = a.m_arrWords[0];
    const int nButton = strButton == "yes" ? IDYES : strButton == "no" ? IDNO : IDOK;
    const std::string strExpected = Utf8ToAnsi(a.m_strRest);
    // A wrong text is counted but the box is still answered, or the action held in its loop could
    // not return. An empty expected text skips the comparison.
    if (!strExpected.empty() && box.m_strText.find(strExpected) == std::string::npos) {
        ++m_nFailures;
        Note(a, "answer: the box says " + Quoted(box.m_strText) + ", not " + Quoted(strExpected));
    }
    // The press is only posted, so the box closes when its own loop gets to the message, after
    // this returns.
    if (!PressBoxButton(box.m_hBox, nButton))
        return Fail(a, "the box " + Quoted(box.m_strText) + " has no button " + strButton);
    Note(a, "box " + Quoted(box.m_strCaption) + " " + Quoted(box.m_strText) + " answered " + strButton);
    return DONE;
}

CScriptRunner::EResult CScriptRunner::Shot(const ScriptAction& a) {
    if (m_settings.m_strShotDir.empty()) return DONE;
    // The picture is taken from outside: this side says it is ready and
    // waits for the taker's answer, painting meanwhile.
    const std::string strBase = m_settings.m_strShotDir + "\\" + a.m_arrWords[0];
    const std::string strReady = strBase + ".ready";
    const std::string strDone = strBase + ".done";
    const size_t nIndex = static_cast<size_t>(&a - m_arrActions.data());
    // First try only. Nothing here sets m_nWaiting; Tick's call to Waited does so after AGAIN, and
    // the later tries then skip to the test for the answer.
    if (m_nWaiting != nIndex) {
        RedrawWindow(m_host.MainWindow(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        // The window's place on the screen, and a box's where one is up, for
        // the taker to cut the picture to.
        RECT rc = {};
        GetWindowRect(m_host.MainWindow(), &rc);
        ShownBox box;
        if (FindShownBox(box)) {
            RedrawWindow(box.m_hBox, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            RECT rcBox = {};
            GetWindowRect(box.m_hBox, &rcBox);
            UnionRect(&rc, &rc, &rcBox);
        }
        // A .done left from before would end the wait at once, so it goes before .ready is
        // written.
        DeleteFileA(strDone.c_str());
        std::FILE* pFile = std::fopen(strReady.c_str(), "w");
        if (!pFile) return Fail(a, "cannot write " + strReady);
        // Left, top, width, height: edges 100, 50, 900, 650 are written as 100 50 800 600.
        std::fprintf(pFile, "%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        std::fclose(pFile);
    }
    if (!FileExists(strDone)) return AGAIN;
    DeleteFileA(strDone.c_str());
    Note(a, "picture " + a.m_arrWords[0]);
    return DONE;
}

CScriptRunner::EResult CScriptRunner::Check(const ScriptAction& a) {
    const std::vector<std::string>& w = a.m_arrWords;
    const std::string& strWhat = w[0];
    const std::string strExpected = Utf8ToAnsi(a.m_strRest);
    std::string strGot;
    bool bPass = false;
    if (strWhat == "tasks" || strWhat == "orders") {
        strGot = std::to_string(CListView::RowsOf(Control(strWhat == "tasks" ? IDC_TASKS : IDC_ORDERS)));
        bPass = strGot == w[1];
        if (!bPass) {
            ++m_nFailures;
            Note(a, "check " + strWhat + ": " + strGot + " rows, expected " + w[1]);
        }
        return DONE;
    }
    if (strWhat == "task" || strWhat == "order") {
        HWND hList = Control(strWhat == "task" ? IDC_TASKS : IDC_ORDERS);
        int nRow = std::atoi(w[1].c_str()) - 1;
        int nColumn = CListView::ColumnNamed(hList, w[2]);
        // An unknown column ends the script, while a missing row below is only counted as a wrong
        // value.
        if (nColumn < 0) return Fail(a, "the list has no column " + w[2]);
        if (nRow >= CListView::RowsOf(hList)) {
            ++m_nFailures;
            Note(a, "check " + strWhat + " " + w[1] + ": the list has " + std::to_string(CListView::RowsOf(hList)) +
                        " rows");
            return DONE;
        }
        strGot = CListView::CellOf(hList, nRow, nColumn);
        bPass = strGot == strExpected;
    } else if (strWhat == "status") {
        strGot = WindowText(Control(IDC_STATUS));
        // The status needs only to contain the text; cells and values must equal it, and an empty
        // expected text then asks for an empty one.
        bPass = strGot.find(strExpected) != std::string::npos;
    } else {
        strGot = WindowText(Control(IdOf(kValues, sizeof(kValues) / sizeof(kValues[0]), strWhat)));
        bPass = strGot == strExpected;
    }
    if (!bPass) {
        ++m_nFailures;
        const bool bCell = strWhat == "task" || strWhat == "order";
        Note(a, "check " + strWhat + (bCell ? " " + w[1] + " " + w[2] : std::string()) + ": got " + Quoted(strGot) +
                    ", expected " + Quoted(strExpected));
    }
    return DONE;
}
