// pov-host's orders list: every order a task handed to the order panel,
// with the record's time and the task's trigger that made it.
#include "replay_output.h"
#include "sim/host/sim_trade_service.h"
#include "sim/hostapp/host_app.h"
#include "sim/hostapp/host_layout.h"

bool CHostApp::CreateOrdersList() {
    // The trigger by its number in the task; its id, long, at the end.
    return m_orderList.Create(m_hWnd, IDC_ORDERS,
                              {{"Time", 70, false},
                               {"Task", 40, true},
                               {"Trigger", 56, true},
                               {"Product", 80, false},
                               {"Side", 44, false},
                               {"Lots", 56, true},
                               {"Price", 70, true},
                               {"TriggerID", 290, false}},
                              m_nDpi);
}

void CHostApp::OrderSent(const CHostTask& task, const SimSubmittedOrder& order, int nTrigger) {
    const TickValues* pTick = m_player.Current();
    int nRow = m_orderList.AddRow();
    m_orderList.SetCell(nRow, 0, pTick ? replay::ClockText(pTick->m_nTime) : "--");
    m_orderList.SetCell(nRow, 1, std::to_string(task.m_nNumber));
    m_orderList.SetCell(nRow, 2, nTrigger > 0 ? std::to_string(nTrigger) : "--");
    m_orderList.SetCell(nRow, 3, order.m_strProdID.GetString());
    m_orderList.SetCell(nRow, 4, order.m_eBS == 'S' ? "Sell" : order.m_eBS == 'B' ? "Buy" : "?");
    m_orderList.SetCell(nRow, 5, replay::GroupedNumber(order.m_nQty));
    m_orderList.SetCell(nRow, 6,
                        order.m_fPrice == 0.0 ? std::string("market")
                                              : std::string(CSimTradeService::PriceText(order.m_fPrice).GetString()));
    m_orderList.SetCell(nRow, 7, order.m_strTriggerID.GetString());
    m_orderList.EnsureVisible(nRow);
}
