// Every table the host and the plug-in call each other through, used once,
// so that the compiler lays each one out (and dumps it for check_slots.py).
// Compiled only, never linked or run.
#include "host/host_services.h"
#include "host/order.h"
#include "host/rule_interfaces.h"
#include "host/trade_data.h"

void LayOutHostTables(IdaTradeHost* pHost, IdaTradeService* pService, IdaContractInfo* pInfo, IdaTradeLog* pLog,
                      IdaOrderPanel* pPanel, CHostTradeData* pRequest) {
    CString strText;
    pHost->GetTradeService();
    pService->GetLog();
    pInfo->GetLotUnit(0, 0, strText);
    pLog->Write(1, strText);
    pPanel->GetColor(4);
    pRequest->GetTradeText(strText);
}

void LayOutPluginTables(IduVovidOvirDlg* pDlg, ITradeRule* pRule, IduVovidOvirCheckPrice* pCheck, ITradeTask* pTask,
                        CVoreviOrder* pOrder, CVoreviOrderArray* pOrders) {
    pDlg->GetCapabilities();
    pRule->Release();
    pCheck->ClearOrders();
    pTask->GetState();
    pOrder->DeletingDestructor(1);
    delete pOrders;
}
