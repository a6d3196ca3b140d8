// The host's services as the plug-in sees them: tables of operations whose
// order is binding, since the host calls by place. Slots the plug-in never
// calls keep their places as ReservedN.
#pragma once

#include "platform/afx.h"

// Declares the tables through which the plug-in calls the host. Calls start at IdaTradeHost, which
// gives the trade service and the order panel; the service in turn gives the contract information
// and the log. Orders travel the other way, as an array of CVoreviOrder pointers passed to the
// panel. Nothing here holds data, so a change to the order or signature of an operation is a
// change to the binary contract.
class CVoreviOrder;
// The array holds bare pointers: emptying or destroying it does not delete the orders.
typedef CArray<CVoreviOrder*, CVoreviOrder*> CVoreviOrderArray;

class IdaContractInfo {
public:
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    // CString goes by value here and in other slots, so both sides must agree on its layout and on
    // how it is copied and freed.
    virtual int GetLotUnit(int eType, int eTT, CString strProdID) = 0;  // 4
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual CString GetUnitName(int eType, int eTT, CString strProdID, int nZero) = 0;  // 7

protected:
    // Protected, so the plug-in cannot delete a host object, and not virtual, since a virtual
    // destructor would take up table space of its own.
    ~IdaContractInfo() = default;
};

class IdaTradeLog {
public:
    // level 1 = trace, 2 = failure (a refused quote record)
    virtual void Write(int nLevel, const CString& strText) = 0;  // 0

protected:
    ~IdaTradeLog() = default;
};

class IdaTradeService {
public:
    virtual IdaContractInfo* GetContractInfo() = 0;  // 0
    virtual IdaTradeLog* GetLog() = 0;               // 1
    // These five hold places 2 to 6; dropping one would send a StepTickPrice call to the wrong
    // operation.
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    // The price one tick up (bUp non-zero) or down from fPrice.
    virtual double StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) = 0;  // 7
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual CString FormatPrice(double fPrice) = 0;  // 12
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual int IsNumberText(CString strText) = 0;  // 20
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    virtual void Reserved23() = 0;
    virtual void Reserved24() = 0;
    virtual void Reserved25() = 0;
    virtual void Reserved26() = 0;
    virtual void Reserved27() = 0;
    virtual void Reserved28() = 0;
    // Prices are doubles, where == can fail on a rounding difference (0.1 + 0.2 is not 0.3), so
    // the comparison is left to the host.
    virtual int PriceEqual(double a, double b) = 0;  // 29
    virtual void Reserved30() = 0;
    virtual int LessOrEqual(double a, double b) = 0;  // 31

protected:
    ~IdaTradeService() = default;
};

class IdaOrderPanel {
public:
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual COLORREF GetColor(int nIndex) = 0;  // 4: index 4 is the panel background
    // Places 5 to 22 must stay filled for SubmitOrders to land on 23.
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual void Reserved20() = 0;
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    // The orders due now; the task deletes them when the call returns.
    virtual void SubmitOrders(CVoreviOrderArray* pOrders) = 0;  // 23

protected:
    ~IdaOrderPanel() = default;
};

class IdaTradeHost {
public:
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual IdaTradeService* GetTradeService() = 0;  // 6
    virtual IdaOrderPanel* GetOrderPanel() = 0;      // 7

protected:
    ~IdaTradeHost() = default;
};
