// One simulated host, its services wired together: the root object gives the
// trade service and the order panel; the trade service gives the contract
// information and the log. Tests' fixtures start from one of these.
#pragma once

#include "sim/host/sim_contract_info.h"
#include "sim/host/sim_log.h"
#include "sim/host/sim_order_panel.h"
#include "sim/host/sim_order_request.h"
#include "sim/host/sim_trade_host.h"
#include "sim/host/sim_trade_service.h"

class CSimHost {
public:
    CSimHost() : m_service(&m_contractInfo, &m_log), m_host(&m_service, &m_panel) {}
    CSimHost(const CSimHost&) = delete;
    CSimHost& operator=(const CSimHost&) = delete;

    CSimLog m_log;
    CSimContractInfo m_contractInfo;
    CSimTradeService m_service;
    CSimOrderPanel m_panel;
    CSimTradeHost m_host;
    CSimOrderRequest m_request;
};
