// What the window tests share: a visible top-level host window (as the host's
// order screen would be) and window objects that log the messages they get.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wnd.h"

// One logged message: who got it, and its number (with LOWORD(wParam) for
// WM_PARENTNOTIFY, which says what happened to the child).
struct LoggedMessage {
    std::string strWho;
    UINT message;
    UINT nDetail;
    bool operator==(const LoggedMessage& o) const {
        return strWho == o.strWho && message == o.message && nDetail == o.nDetail;
    }
};

inline std::ostream& operator<<(std::ostream& os, const LoggedMessage& m) {
    return os << m.strWho << ":0x" << std::hex << m.message << std::dec << "(" << m.nDetail << ")";
}

// Logs the messages of the kinds in its filter into a shared log.
class CLoggingWnd : public CWnd {
public:
    CLoggingWnd(std::string strName, std::vector<LoggedMessage>* pLog) : m_strName(std::move(strName)), m_pLog(pLog) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_NCCREATE:
            case WM_CREATE:
            case WM_DESTROY:
            case WM_NCDESTROY:
            case WM_SHOWWINDOW:
                m_pLog->push_back({m_strName, message, 0});
                break;
            case WM_PARENTNOTIFY:
                m_pLog->push_back({m_strName, message, LOWORD(wParam)});
                break;
            default:
                break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_strName;
    std::vector<LoggedMessage>* m_pLog;
};

class WndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 100, 50, 640, 480, nullptr, nullptr));
    }
    void TearDown() override {
        m_host.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    CWnd m_host;
};

// A CP950 text (as the string table gives them): "訊息".
inline const char* const kTextMessage = "\xb0\x54\xae\xa7";
