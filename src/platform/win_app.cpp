// The application object and its message pre-translation.
#include "wnd.h"

namespace {
CWinApp* g_pApp = nullptr;  // this module's application object
}

CWinThread::CWinThread() noexcept : m_pMainWnd(nullptr) {}
CWinThread::~CWinThread() = default;

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // A thread message (no window) has no tree to walk.
    if (pMsg == nullptr || pMsg->hwnd == nullptr) return FALSE;
    return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, pMsg);
}

CWinApp::CWinApp(LPCTSTR) noexcept { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() noexcept { return g_pApp; }
