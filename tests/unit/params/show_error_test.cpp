/*
 * Checks the box that ShowError raises: its caption, text and owner. On Windows the call blocks in
 * a real modal box, so a hook on the same thread reads the box and answers it. Elsewhere the
 * headless layer records the box, and the test also compares its flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "params/rule_utility.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "headless_user.h"
#endif

namespace {
// The caption, string 5059 in CP950 (iconv -t CP950 of the text).
const char* const kCaption = "\xb0\x54\xae\xa7";
// A CP950 text whose second bytes include '\' (0x5c): 許 is b3 5c.
const char* const kText = "\xb3\x5c 200";
}  // namespace

#ifdef _WIN32

namespace {
struct SeenBox {
    bool bSeen = false;
    std::string strCaption;
    std::string strText;
    HWND hOwner = nullptr;
};
// A hook procedure takes no context argument, so what it reads reaches the test through this
// global.
SeenBox g_seen;

// Reads the box as it appears and presses its OK button.
LRESULT CALLBACK AnswerBox(int nCode, WPARAM wParam, LPARAM lParam) {
    // Only the first activation is read; a later one would overwrite the record and post a second
    // OK.
    if (nCode == HCBT_ACTIVATE && !g_seen.bSeen) {
        HWND hBox = reinterpret_cast<HWND>(wParam);
        char szBuffer[256] = {};
        GetWindowTextA(hBox, szBuffer, sizeof szBuffer);
        g_seen.strCaption = szBuffer;
        // Cleared so that a failed read of the text cannot leave the caption behind in its place.
        szBuffer[0] = '\0';
        GetDlgItemTextA(hBox, 0xFFFF, szBuffer, sizeof szBuffer);
        g_seen.strText = szBuffer;
        g_seen.hOwner = GetWindow(hBox, GW_OWNER);
        g_seen.bSeen = true;
        // Posted rather than sent, so the box handles it from its own message loop once activation
        // is over.
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
}  // namespace

TEST(ShowError, ModalBoxWithCaptionAndText) {
    HWND hOwner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hOwner, nullptr) << "no window: Wine's graphics driver is not in force for this process";
    HHOOK hHook = SetWindowsHookExA(WH_CBT, AnswerBox, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    RuleUtility().ShowError(hOwner, kText);
    UnhookWindowsHookEx(hHook);
    DestroyWindow(hOwner);
    ASSERT_TRUE(g_seen.bSeen);
    EXPECT_EQ(g_seen.strCaption, kCaption);
    EXPECT_EQ(g_seen.strText, kText);
    EXPECT_EQ(g_seen.hOwner, hOwner);
}

#else

TEST(ShowError, ModalBoxWithCaptionIconAndForeground) {
    PovHeadlessClearMessageBoxes();
    // An arbitrary value that is only compared, never used as a window.
    HWND hOwner = reinterpret_cast<HWND>(0x1234);
    RuleUtility().ShowError(hOwner, kText);
    const std::vector<PovMessageBoxRecord> boxes = PovHeadlessMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, hOwner);
    EXPECT_EQ(boxes[0].caption, kCaption);
    EXPECT_EQ(boxes[0].text, kText);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR | MB_SETFOREGROUND));
    PovHeadlessClearMessageBoxes();
}

#endif
