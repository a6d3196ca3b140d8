#include "host_boxes.h"

#include <windows.h>

namespace {

HHOOK g_hHook = nullptr;
std::vector<std::string> g_arrBoxes;
HWND g_hAnswered = nullptr;

constexpr int kTextControlId = 0xFFFF;

LRESULT CALLBACK BoxHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE) {
        HWND hBox = reinterpret_cast<HWND>(wParam);
        char szClass[16] = {};
        HWND hText = ::GetDlgItem(hBox, kTextControlId);
        if (hBox != g_hAnswered && ::GetClassNameA(hBox, szClass, sizeof(szClass)) > 0 &&
            ::lstrcmpA(szClass, "#32770") == 0 && hText != nullptr) {
            g_hAnswered = hBox;
            char szText[512] = {};
            ::GetWindowTextA(hText, szText, sizeof(szText));
            g_arrBoxes.emplace_back(szText);
            ::PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hBox, IDOK)));
        }
    }
    return ::CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

}  // namespace

bool WatchMessageBoxes() {
    g_hHook = ::SetWindowsHookExA(WH_CBT, &BoxHook, nullptr, ::GetCurrentThreadId());
    return g_hHook != nullptr;
}

std::vector<std::string> TakeMessageBoxes() {
    std::vector<std::string> arr;
    arr.swap(g_arrBoxes);
    return arr;
}
