// The simulated host's order request: the order settings the host hands to
// the rule when an order is armed, with the text GetTradeText gives.
#pragma once

#include "host/trade_data.h"

class CSimOrderRequest final : public CHostTradeData {
public:
    CSimOrderRequest() = default;
    CSimOrderRequest(const CSimOrderRequest&) = default;
    CSimOrderRequest& operator=(const CSimOrderRequest&) = default;
    ~CSimOrderRequest() = default;

    void GetTradeText(CString& strOut) override {  // 2
        ++m_nTradeTextCalls;
        strOut = m_strTradeText;
    }

    CString m_strTradeText;
    int m_nTradeTextCalls = 0;
};
