// Every table the host and the plug-in call each other through, used once,
// so that the compiler lays each one out (and dumps it for check_slots.py).
// Compiled only, never linked or run.
#include "host/host_services.h"
#include "host/order.h"
#include "host/rule_interfaces.h"
#include "host/trade_data.h"

// The framework subset's types that cross with the records, as both targets
// lay them out: a text is one pointer; the order array is a table pointer,
// the elements' address, their count, the room for them and the growth step.
static_assert(sizeof(CString) == 4, "a text is one pointer wide");
static_assert(sizeof(CVoreviOrderArray) == 20, "the order array: table pointer, elements, count, room, step");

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
