// The interfaces the plug-in implements for the host. Operation order is the
// binding slot order: the host calls by place.
#pragma once

#include "host/host_services.h"
#include "host/quote_record.h"
#include "host/task_status.h"
#include "host/trade_data.h"
#include "platform/afx.h"

// Defines the tables the host calls into: one for the panel, one for the rule, and two separate
// views of a task. A PFN_GetTradeRule function returns the rule, whose two task-making operations
// hand tasks back through an ITradeTask pointer. The host then works with a task through
// ITradeTask, while the rule uses IduVovidOvirCheckPrice for set-up and orders. Each interface
// counts its places from 0, so an operation must not be added, moved or overloaded in the middle
// of one.
class CWnd;
// Declared ahead because ITradeRule mentions pointers to it before its definition below.
class ITradeTask;

// The panel side of the rule.
class IduVovidOvirDlg {
public:
    virtual CString GetVersion() = 0;                             // 0
    virtual int GetCapabilities() = 0;                            // 1
    virtual void Attach(HWND hOwner, IdaTradeHost* pHost) = 0;    // 2
    virtual CString GetParam(INT64 tNow, CString strTaskID) = 0;  // 3
    virtual int SetParam(CString strParam) = 0;                   // 4
    virtual int CreateControls() = 0;                             // 5
    virtual int LayoutControls() = 0;                             // 6
    virtual int DestroyControls() = 0;                            // 7
    virtual int ApplyFont() = 0;                                  // 8

protected:
    // Protected and not virtual: the host cannot delete the panel through this interface, and the
    // table ends at ApplyFont.
    ~IduVovidOvirDlg() = default;
};

// The rule side: identity, window access, building tasks, release, DPI.
class ITradeRule {
public:
    virtual CString GetRuleId() = 0;                                          // 0
    virtual HWND GetPanelHandle() = 0;                                        // 1
    virtual CWnd* GetPanelWindow() = 0;                                       // 2
    // The task comes back through ppTask; the int result is separate from it.
    virtual int MakeTask(CHostTradeData* pRequest, ITradeTask** ppTask) = 0;  // 3
    virtual int MakeTaskFromParam(const CString& strParam, CHostTradeData* pRequest, ITradeTask** ppTask,
                                  int* pSending) = 0;                         // 4
    virtual int ApplyParam(const CString& strParam) = 0;                      // 5
    virtual int StripTaskStatus(const CString& strParam, CString* pOut) = 0;  // 6
    // The destructor is protected, so this operation, not delete, is how a holder of this
    // interface lets the rule go.
    virtual void Release() = 0;                                               // 7
    virtual CString GetRuleName() = 0;                                        // 8
    // The parameters count as much as the place: on 32-bit Microsoft builds a member function
    // removes its own arguments from the stack, so a different list would unbalance the caller.
    virtual void ReservedOp9(int a, int b, int c) = 0;                        // 9
    virtual void ReservedOp10(int a) = 0;                                     // 10
    virtual int SetDpi(int nDpi) = 0;                                         // 11

protected:
    ~ITradeRule() = default;
};

// The rule's view of a task.
class IduVovidOvirCheckPrice {
public:
    virtual void SetTradeService(IdaTradeService* pService) = 0;                        // 0
    virtual void SetOrderPanel(IdaOrderPanel* pPanel) = 0;                              // 1
    // Returns the one-byte bool, unlike the int and BOOL of other operations. Changing the type
    // would make a caller read a different width of the return register.
    virtual bool SetSymbolHandle(int nSlot, void* hSymbol) = 0;                         // 2
    virtual bool SubscribeSymbol(void* hSymbol, bool bOn) = 0;                          // 3
    virtual void ReleaseSymbols() = 0;                                                  // 4
    virtual void SetTaskIds(CString strRuleID, CString strTaskID) = 0;                  // 5
    virtual void SetTaskData(CString strParam, CHostTradeData* pData, INT64 tNow) = 0;  // 6
    virtual int LoadParam(CString strParam, CStringArray* pValues) = 0;                 // 7
    virtual int CopySettingData(CHostTradeData* pData) = 0;                             // 8
    virtual CString GetSymbolName(CString strProdID) = 0;                               // 9
    // Eight int arguments in all but the first place, so the compiler cannot catch a swap. eCond
    // comes before eOT here, whereas CVoreviOrder stores m_eCond after m_eOffset; do not copy the
    // field order.
    virtual CString GetOrderText(CString strProdID, int eType, int eTT, int eBS, int eCond, int eOT, int ePT, int nQty,
                                 int eOffset) = 0;                            // 10
    virtual void ClearOrders() = 0;                                           // 11
    virtual int FillOrder(CVoreviOrder* pOrder, double fBasePrice) = 0;       // 12
    virtual double GetOrderPrice(double fBasePrice) = 0;                      // 13
    virtual int TradeVolDivide(CString strTriggerID, double fBasePrice) = 0;  // 14
    virtual int RestoreOrders(CStringArray* pItems) = 0;                      // 15
    // The deleting destructor, as one slot: frees the memory when bit 0 is set.
    virtual void* DeletingDestructor(unsigned int nFlags) = 0;  // 16

protected:
    // A virtual destructor would take two places under GCC's rules and one under Microsoft's,
    // which is why slot 16 is an ordinary function instead.
    ~IduVovidOvirCheckPrice() = default;
};

// The host's view of a task.
class ITradeTask {
public:
    virtual int GetState() = 0;                                                                                // 0
    // The record belongs to the host and is valid only during this call, so an implementation must
    // copy whatever it needs later. The outcome goes out through the three pointers as well as the
    // result.
    virtual BOOL CheckTask(const QuoteRecord* pRecord, int* pTriggered, int* pMode, CString* pTriggerID) = 0;  // 1
    virtual void SetStatusStartStop(int nStart) = 0;                                                           // 2
    virtual int GetTaskRow(TaskRow* pRow) = 0;                                                                 // 3
    virtual void Release() = 0;                                                                                // 4
    virtual CString GetTaskId() = 0;                                                                           // 5
    virtual int CheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) = 0;                             // 6
    virtual void GetTaskStatus(TaskStatus* pStatus) = 0;                                                       // 7
    // The id is a non-const reference, so an implementation can change the caller's string, unlike
    // the by-value id of TradeVolDivide.
    virtual int CancelOrder(CString& strTriggerID) = 0;                                                        // 8
    virtual int ReleaseOrders(CString& strTriggerID) = 0;                                                      // 9

protected:
    ~ITradeTask() = default;
};

// The two exports of the plug-in.
extern "C" {
// Being inside extern "C" gives these pointer types C linkage, so the exported functions must be
// declared the same way to match them.
typedef ITradeRule* (*PFN_GetTradeRule)(HWND hOwner, IdaTradeHost* pHost, UINT nReserved, HWND hParent);
typedef int (*PFN_ReceiveMsg)(MSG* pMsg);
}
