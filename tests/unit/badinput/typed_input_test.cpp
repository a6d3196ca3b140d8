// Numbers the user types into the rule's panel, through the plug-in's exports
// as the host reaches it: each text is refused with its message, or taken as
// typed, and an order armed from it never has a slice below one lot nor more
// lots than its total, whatever the number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/plugin_exports.h"
#include "resources/string_ids.h"
#include "rule/pov_rule.h"
#include "sim/feed/quote_builder.h"
#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/vexproxy_sim.h"
#include "sim/msgbox/message_box_watcher.h"
#include "support/res_text.h"
#include "support/sim_order.h"

namespace {

const char* const kCheckLine = "CduVovidOvir_Pelk_POV::CheckParam";

using pov_test::FieldValueMessage;
using pov_test::Res;

// The panel side of the rule, reached from its ITradeRule part by the
// object's layout. (The sanitizer would check the cast against type
// information the plug-in does not export.)
__attribute__((no_sanitize("vptr"))) IduVovidOvirDlg* DlgOf(ITradeRule* pRule) {
    return static_cast<IduVovidOvirDlg*>(static_cast<CduVovidOvir_Pelk_POV*>(pRule));
}

HWND CreateHostWindow() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.lpszClassName = "PovBadInputHost";
        s_bRegistered = ::RegisterClassA(&wc) != 0;
    }
    HWND hWnd = ::CreateWindowExA(0, "PovBadInputHost", "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 700, 500,
                                  nullptr, nullptr, nullptr, nullptr);
    if (hWnd != nullptr) ::ShowWindow(hWnd, SW_SHOW);
    return hWnd;
}

class TypedInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadDefaultMarketData());
        VexSimReset();
        m_pWatcher.reset(new CMessageBoxWatcher());
        ASSERT_TRUE(m_pWatcher->IsWatching());
        m_hHostWnd = CreateHostWindow();
        ASSERT_NE(m_hHostWnd, nullptr);
        m_pRule = GetTradeRule(m_hHostWnd, &m_host.m_host, 0, m_hHostWnd);
        ASSERT_NE(m_pRule, nullptr);
        m_hPanel = m_pRule->GetPanelHandle();
        ::MoveWindow(m_hPanel, 0, 0, 640, 480, TRUE);
        ::ShowWindow(m_hPanel, SW_SHOW);
        // A futures order of 50 contracts, one contract a lot.
        pov_test::SetStandardOrder(m_host.m_request);
    }
    void TearDown() override {
        if (m_pRule != nullptr) m_pRule->Release();
        if (m_hHostWnd != nullptr) ::DestroyWindow(m_hHostWnd);
        m_pWatcher.reset();
        EXPECT_EQ(VexSimOpenHandles(), 0);
        VexSimReset();
    }

    std::string Text(int nID) const {
        char sz[1024] = {};
        const int n = ::GetWindowTextA(::GetDlgItem(m_hPanel, nID), sz, static_cast<int>(sizeof(sz)));
        return std::string(sz, static_cast<size_t>(n > 0 ? n : 0));
    }
    void Type(const std::string& strStep, const std::string& strPercent) const {
        ::SetWindowTextA(::GetDlgItem(m_hPanel, 4002), strStep.c_str());
        ::SetWindowTextA(::GetDlgItem(m_hPanel, 4003), strPercent.c_str());
    }

    CSimHost m_host;
    std::unique_ptr<CMessageBoxWatcher> m_pWatcher;
    HWND m_hHostWnd = nullptr;
    HWND m_hPanel = nullptr;
    ITradeRule* m_pRule = nullptr;
};

struct TypedCase {
    std::string strStep;
    std::string strPercent;
    std::string strMessage;  // empty: taken
    int nFirstOrder;         // lots of the first order a big trade makes; 0 = none
};

}  // namespace

TEST_F(TypedInput, EachTextIsRefusedWithItsMessageOrTakenAsTyped) {
    const std::string strHuge = "1" + std::string(400, '0');  // beyond a double: infinity
    const TypedCase kCases[] = {
        {"", "10", Res(IDS_ERR_VOL_EMPTY), 0},
        {"-", "10", FieldValueMessage(IDS_LABEL_MARKET_VOL, "-"), 0},
        {".", "10", FieldValueMessage(IDS_LABEL_MARKET_VOL, "."), 0},
        {"1e5", "10", FieldValueMessage(IDS_LABEL_MARKET_VOL, "1e5"), 0},
        {"123.45.67", "10", FieldValueMessage(IDS_LABEL_MARKET_VOL, "123.45.67"), 0},
        {" 200", "10", FieldValueMessage(IDS_LABEL_MARKET_VOL, " 200"), 0},
        {"200", "", Res(IDS_ERR_PCT_EMPTY), 0},
        {"200", "-", FieldValueMessage(IDS_FIELD_QTY_ORDER, "-"), 0},
        {"200", ".", FieldValueMessage(IDS_FIELD_QTY_ORDER, "."), 0},
        {"200", "1e5", FieldValueMessage(IDS_FIELD_QTY_ORDER, "1e5"), 0},
        {"200", "123.45.67", FieldValueMessage(IDS_FIELD_QTY_ORDER, "123.45.67"), 0},
        {"-200", "10", Res(IDS_ERR_NEGATIVE), 0},
        {"200", "-10", Res(IDS_ERR_NEGATIVE), 0},
        {"-" + strHuge, "10", Res(IDS_ERR_NEGATIVE), 0},
        {"-0", "10", Res(IDS_ERR_SLICE_BELOW_1), 0},
        {"0.000000001", "100", Res(IDS_ERR_SLICE_BELOW_1), 0},
        // Taken as typed: 20 lots a slice.
        {"+200", "10", "", 20},
        {"200", "+10", "", 20},
        {"000000200", "10", "", 20},
        // Slices beyond the order, beyond an int: one order of the whole total.
        {"123456789", "10", "", 50},
        {"200", "123456789", "", 50},
        {"200", "99999999999999999999", "", 50},
        // A percentage beyond a double reads as infinity, no number of lots:
        // never an order, rather than the whole order at once.
        {"200", strHuge, "", 0},
        // Steps no day's volume reaches, or no number at all: never an order.
        {"1234567890123", "10", "", 0},
        {"99999999999999999999", "10", "", 0},
        {strHuge, "10", "", 0},
    };
    // One trade of 2,000,000,000 lots, the first record the task sees.
    TradeTickFields f;
    f.nExchangeID = 2;
    f.strSymbol = "TXF";
    f.nTime = 93000;
    f.nPrice = 17500;
    f.nVolume = 2000000000;
    f.nTotalVolume = 2000000000;
    const CQuoteBytes rec = BuildTradeTickRecord(f);

    for (const TypedCase& c : kCases) {
        SCOPED_TRACE("N=\"" + c.strStep.substr(0, 24) + "\" X=\"" + c.strPercent.substr(0, 24) + "\"");
        Type(c.strStep, c.strPercent);
        m_pWatcher->Clear();
        m_host.m_log.Clear();
        m_host.m_panel.Clear();

        const CString strParam = DlgOf(m_pRule)->GetParam(1704186000, "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");
        ITradeTask* pTask = nullptr;
        const int nMade = m_pRule->MakeTask(&m_host.m_request, &pTask);
        // Nothing in the panel is corrected for the user.
        EXPECT_EQ(Text(4002), c.strStep);
        EXPECT_EQ(Text(4003), c.strPercent);
        if (!c.strMessage.empty()) {
            EXPECT_TRUE(strParam.IsEmpty());
            EXPECT_EQ(nMade, 0);
            EXPECT_EQ(pTask, nullptr);
            EXPECT_EQ(VexSimOpenHandles(), 0);
            // One box for each of the two calls, with the message.
            const std::vector<MessageBoxCapture>& arrBoxes = m_pWatcher->Boxes();
            ASSERT_EQ(arrBoxes.size(), 2u);
            for (const MessageBoxCapture& box : arrBoxes) {
                EXPECT_EQ(box.strText, c.strMessage);
                EXPECT_EQ(box.strCaption, Res(IDS_CAPTION));
            }
            EXPECT_TRUE(m_host.m_log.Contains(1, (kCheckLine + c.strMessage).c_str()));
            continue;
        }
        EXPECT_TRUE(m_pWatcher->Boxes().empty());
        const std::string strExpected = "_#F03=" + c.strStep + "_#F04=" + c.strPercent + "_#F05=";
        EXPECT_NE(std::string(strParam.GetString()).find(strExpected), std::string::npos);
        ASSERT_EQ(nMade, 1);
        ASSERT_NE(pTask, nullptr);

        int nTriggered = 0, nMode = 0;
        CString strTrigger;
        EXPECT_EQ(pTask->CheckTask(rec.Record(), &nTriggered, &nMode, &strTrigger), TRUE);
        int nSent = -1, nFlag2 = -1;
        EXPECT_EQ(pTask->CheckSendOrder(99991231, 235959, &nSent, &nFlag2), 1);
        const std::vector<SimSubmittedOrder> arrOrders = m_host.m_panel.AllOrders();
        if (c.nFirstOrder == 0) {
            // A step no volume reaches never triggers; a percentage of no
            // finite size triggers and the slicer makes nothing.
            EXPECT_EQ(nTriggered, c.strPercent == strHuge ? 1 : 0);
            EXPECT_TRUE(arrOrders.empty());
        } else {
            ASSERT_FALSE(arrOrders.empty());
            EXPECT_EQ(arrOrders[0].m_nQty, c.nFirstOrder);
            int nLots = 0;
            for (const SimSubmittedOrder& o : arrOrders) {
                EXPECT_GE(o.m_nQty, 1);
                nLots += o.m_nQty;
            }
            EXPECT_EQ(nLots, 50);
        }
        pTask->Release();
    }
}
