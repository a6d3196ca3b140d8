#include "sim/hostapp/message_boxes.h"

#include <vector>

#include "sim/hostapp/window_text.h"

namespace {

constexpr int kBoxTextId = 0xFFFF;  // the static that holds a box's text

bool IsShownBox(HWND hWnd) {
    char szClass[16] = {};
    return IsWindowVisible(hWnd) && GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 &&
           lstrcmpA(szClass, "#32770") == 0 && GetDlgItem(hWnd, kBoxTextId) != nullptr;
}

BOOL CALLBACK CollectBox(HWND hWnd, LPARAM lParam) {
    if (IsShownBox(hWnd)) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

std::vector<HWND> ShownBoxes() {
    std::vector<HWND> arrBoxes;
    EnumThreadWindows(GetCurrentThreadId(), &CollectBox, reinterpret_cast<LPARAM>(&arrBoxes));
    return arrBoxes;
}

}  // namespace

bool FindShownBox(ShownBox& box) {
    // Enumerated top-most first: a box shown from within another's loop comes first.
    std::vector<HWND> arrBoxes = ShownBoxes();
    if (arrBoxes.empty()) return false;
    box.m_hBox = arrBoxes.front();
    box.m_strText = WindowText(GetDlgItem(box.m_hBox, kBoxTextId));
    box.m_strCaption = WindowText(box.m_hBox);
    return true;
}

bool PressBoxButton(HWND hBox, int nButton) {
    HWND hButton = GetDlgItem(hBox, nButton);
    if (!hButton) return false;
    // The button's command, as its click sends it; the box's own modal loop ends on it.
    PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    return true;
}

void DismissShownBoxes() {
    for (HWND hBox : ShownBoxes())
        for (int nButton : {IDCANCEL, IDNO, IDOK})
            if (PressBoxButton(hBox, nButton)) break;
}
