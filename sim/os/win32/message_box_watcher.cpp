// Windows: a CBT hook on this thread sees each message box (a dialog of the
// class "#32770") as it is activated, reads it back, and presses the chosen
// button by posting the button's command to the box, which its own modal loop
// then handles. The box ends before the user could see it.
#include "sim/msgbox/message_box_watcher.h"

#include <set>

namespace {

constexpr int kTextControlId = 0xFFFF;  // the box's text label
constexpr int kIconControlId = 0x0440;  // the box's icon
constexpr UINT kStmGetIcon = 0x0171;

struct HookState {
    CMessageBoxWatcher* pWatcher = nullptr;
    HHOOK hHook = nullptr;
    std::set<HWND> setAnswered;  // boxes answered and not yet gone
};
HookState g_hook;

std::string TextOf(HWND hWnd) {
    int n = GetWindowTextLengthA(hWnd);
    if (n <= 0) return std::string();
    std::string str(static_cast<size_t>(n) + 1, '\0');
    int nGot = GetWindowTextA(hWnd, str.data(), n + 1);
    str.resize(nGot > 0 ? static_cast<size_t>(nGot) : 0);
    return str;
}

// The box's buttons and icon, read from the controls it has.
UINT TypeOf(HWND hBox) {
    auto has = [hBox](int nId) { return GetDlgItem(hBox, nId) != nullptr; };
    UINT nType = MB_OK;
    if (has(IDABORT) && has(IDRETRY) && has(IDIGNORE))
        nType = MB_ABORTRETRYIGNORE;
    else if (has(IDYES) && has(IDNO))
        nType = has(IDCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
    else if (has(IDTRYAGAIN) && has(IDCONTINUE))
        nType = MB_CANCELTRYCONTINUE;
    else if (has(IDRETRY) && has(IDCANCEL))
        nType = MB_RETRYCANCEL;
    else if (has(IDOK) && has(IDCANCEL))
        nType = MB_OKCANCEL;
    HWND hIcon = GetDlgItem(hBox, kIconControlId);
    if (hIcon != nullptr) {
        auto* hShown = reinterpret_cast<HICON>(SendMessageA(hIcon, kStmGetIcon, 0, 0));
        const struct {
            LPCSTR pszId;
            UINT nFlag;
        } arrIcons[] = {{IDI_HAND, MB_ICONHAND},
                        {IDI_QUESTION, MB_ICONQUESTION},
                        {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                        {IDI_ASTERISK, MB_ICONASTERISK}};
        for (const auto& icon : arrIcons)
            if (hShown != nullptr && hShown == LoadIconA(nullptr, icon.pszId)) nType |= icon.nFlag;
    }
    return nType;
}

bool IsMessageBox(HWND hWnd) {
    char szClass[16] = {};
    return GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 && lstrcmpA(szClass, "#32770") == 0 &&
           GetDlgItem(hWnd, kTextControlId) != nullptr;
}

LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_DESTROYWND) {
        g_hook.setAnswered.erase(reinterpret_cast<HWND>(wParam));
    } else if (nCode == HCBT_ACTIVATE && g_hook.pWatcher != nullptr) {
        HWND hBox = reinterpret_cast<HWND>(wParam);
        if (IsMessageBox(hBox) && g_hook.setAnswered.insert(hBox).second) {
            MessageBoxCapture box{GetWindow(hBox, GW_OWNER), TextOf(GetDlgItem(hBox, kTextControlId)), TextOf(hBox),
                                  TypeOf(hBox)};
            int nAnswer = IDOK;
            try {
                nAnswer = g_hook.pWatcher->OnBox(box);
            } catch (...) {
                nAnswer = IDOK;  // the box must end whatever happens here
            }
            PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(nAnswer, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hBox, nAnswer)));
        }
    }
    return CallNextHookEx(g_hook.hHook, nCode, wParam, lParam);
}

}  // namespace

bool CMessageBoxWatcher::Start() {
    if (g_hook.pWatcher != nullptr) return false;
    g_hook.hHook = SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
    if (g_hook.hHook == nullptr) return false;
    g_hook.pWatcher = this;
    return true;
}

void CMessageBoxWatcher::Stop() {
    if (g_hook.pWatcher != this) return;
    UnhookWindowsHookEx(g_hook.hHook);
    g_hook = HookState{};
}
