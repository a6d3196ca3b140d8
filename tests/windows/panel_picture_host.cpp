// A small stand-in for the host's order screen, for pictures of the panel:
// a window filled with the screen's colour, the rule's panel inside it at a
// given DPI with the help text's example settings, and the host's message
// loop (every message offered to ReceiveMsg first). It ends by itself.
//
//   panel_picture_host.exe <dpi> <seconds> [ready-file]
//
// The ready file is written when the screen has been up for a moment and the
// panel painted (X11 maps and paints the windows after they are shown).
#include <cstdio>
#include <cstdlib>

#include "host/rule_interfaces.h"
#include "sim/host/sim_host.h"
#include "windows/bridged_plugin.h"

namespace {

const COLORREF kScreenColour = RGB(58, 74, 99);    // the host screen around the panel
const COLORREF kPanelColour = RGB(236, 233, 216);  // the order panel's colour 4
constexpr UINT_PTR kQuitTimer = 1;
constexpr UINT_PTR kReadyTimer = 2;
constexpr UINT kReadyAfterMs = 1500;
const char* g_pszReady = nullptr;

LRESULT CALLBACK ScreenProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_TIMER && wParam == kQuitTimer) {
        ::PostQuitMessage(0);
        return 0;
    }
    if (nMessage == WM_TIMER && wParam == kReadyTimer) {
        ::KillTimer(hWnd, kReadyTimer);
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (g_pszReady != nullptr) {
            if (std::FILE* pFile = std::fopen(g_pszReady, "w")) {
                std::fputs("painted\n", pFile);
                std::fclose(pFile);
            }
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    const int nDpi = __argc > 1 ? std::atoi(__argv[1]) : 96;
    const int nSeconds = __argc > 2 ? std::atoi(__argv[2]) : 10;
    g_pszReady = __argc > 3 ? __argv[3] : nullptr;

    HMODULE hPlugin = ::LoadLibraryA("duVovidOvir_Pelk_POV.dll");
    if (hPlugin == nullptr) return 2;
    PFN_GetTradeRule pfnGetTradeRule = BridgedGetTradeRule(hPlugin);
    auto pfnReceiveMsg = reinterpret_cast<PFN_ReceiveMsg>(::GetProcAddress(hPlugin, "ReceiveMsg"));
    if (pfnGetTradeRule == nullptr || pfnReceiveMsg == nullptr) return 3;

    // The panel's own extent at this DPI (the note is its lowest, widest row),
    // with a margin of the screen's colour around it.
    const int nMargin = 12 * nDpi / 96;
    const int nPanelWidth = 410 * nDpi / 96;
    const int nPanelHeight = 330 * nDpi / 96;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = &ScreenProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = ::CreateSolidBrush(kScreenColour);
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "PovPictureScreen";
    ::RegisterClassA(&wc);
    HWND hScreen =
        ::CreateWindowExA(0, wc.lpszClassName, "POV", WS_POPUP | WS_CLIPCHILDREN, 0, 0, nPanelWidth + 2 * nMargin,
                          nPanelHeight + 2 * nMargin, nullptr, nullptr, hInstance, nullptr);
    if (hScreen == nullptr) return 4;

    CSimHost host;
    host.m_panel.SetColor(4, kPanelColour);
    ITradeRule* pRule = pfnGetTradeRule(hScreen, &host.m_host, 0, hScreen);
    if (pRule == nullptr) return 5;
    pRule->SetDpi(nDpi);
    pRule->ApplyParam("_#F00=1.00_#F02=1_#F03=200_#F04=10");
    ::MoveWindow(pRule->GetPanelHandle(), nMargin, nMargin, nPanelWidth, nPanelHeight, TRUE);
    ::ShowWindow(pRule->GetPanelHandle(), SW_SHOW);
    ::ShowWindow(hScreen, SW_SHOW);
    ::UpdateWindow(hScreen);
    ::SetTimer(hScreen, kQuitTimer, static_cast<UINT>(nSeconds) * 1000u, nullptr);
    ::SetTimer(hScreen, kReadyTimer, kReadyAfterMs, nullptr);

    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (pfnReceiveMsg(&msg) == 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    pRule->Release();
    ::DestroyWindow(hScreen);
    ::FreeLibrary(hPlugin);
    return 0;
}
