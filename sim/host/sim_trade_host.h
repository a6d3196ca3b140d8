// The simulated host's root object: hands out the trade service and the order
// panel it was given (either may be absent).
#pragma once

#include "host/host_services.h"

// Hands out the two pointers it holds and counts each request, including those answered with null.
// It does not own the objects: nothing here deletes them, so they must outlive their use through
// this host. A setter affects later requests only; a pointer already handed out stays as it was,
// and the counters run on across the change.
class CSimTradeHost final : public IdaTradeHost {
public:
    CSimTradeHost(IdaTradeService* pService = nullptr, IdaOrderPanel* pPanel = nullptr)
        : m_pService(pService), m_pPanel(pPanel) {}
    CSimTradeHost(const CSimTradeHost&) = delete;
    CSimTradeHost& operator=(const CSimTradeHost&) = delete;
    ~CSimTradeHost() = default;

    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved5() override {}
    IdaTradeService* GetTradeService() override {  // 6
        ++m_nServiceCalls;
        return m_pService;
    }
    IdaOrderPanel* GetOrderPanel() override {  // 7
        ++m_nPanelCalls;
        return m_pPanel;
    }

    void SetTradeService(IdaTradeService* pService) { m_pService = pService; }
    void SetOrderPanel(IdaOrderPanel* pPanel) { m_pPanel = pPanel; }

    int m_nServiceCalls = 0;
    int m_nPanelCalls = 0;

private:
    IdaTradeService* m_pService;
    IdaOrderPanel* m_pPanel;
};
