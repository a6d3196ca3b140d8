// A rule as the host holds it: made through the exported GetTradeRule with a
// simulated host, its panel a child of a host window, shown and sized. The
// helpers read the panel through the window system's own calls, so the same
// tests run against the headless window system and against real windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/plugin_exports.h"
#include "rule/pov_rule.h"
#include "sim/host/sim_host.h"
#include "support/res_text.h"

// One message box the plug-in showed, as the test answered it.
struct ShownBox {
    std::string strText;
    std::string strCaption;
    HWND hOwner;  // the top-level window it belongs to
    UINT nType;   // its buttons and icon
    HWND hFocus;  // the focus as it came up
};

class RuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rule's panel side, as the host reaches it from the rule.
    IduVovidOvirDlg* Dlg() const;
    HWND Control(int nID) const { return ::GetDlgItem(m_hPanel, nID); }
    // A control's rectangle in the panel: left, top, width, height.
    std::vector<int> RectInPanel(int nID) const;
    std::string Text(int nID) const;
    void SetText(int nID, const char* pszText) const { ::SetWindowTextA(Control(nID), pszText); }
    // A key-down aimed at hTarget, through the exported ReceiveMsg.
    int KeyDown(HWND hTarget, UINT nKey) const;
    // Two numbers in the panel's boxes.
    void TypeSettings(const char* pszStep, const char* pszPercent) const;

    // The message boxes shown since the test began (each answered OK).
    std::vector<ShownBox> Boxes() const;
    void ClearBoxes();
    // The rule's lines of the log (the tasks' lines left out), as text.
    std::vector<std::string> LogLines() const;

    CSimHost m_host;
    HWND m_hHostWnd = nullptr;
    HWND m_hPanel = nullptr;
    ITradeRule* m_pRule = nullptr;
};

// The panel side of a rule, reached from its ITradeRule part by the object's
// layout (the bases CWnd, IduVovidOvirDlg, ITradeRule in this order).
IduVovidOvirDlg* DlgOf(ITradeRule* pRule);
// A top-level window standing for the host's order screen.
HWND CreateHostWindow();
// The text of string nID of the plug-in's table (CP950 bytes).
using pov_test::Res;
