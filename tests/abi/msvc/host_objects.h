// The host's objects that the plug-in calls: root, trade service, contract
// information, log, order panel and order request, each recording its calls
// and checking every text it is handed. A slot the plug-in must never call
// ends the host (exit code 2).
#pragma once

#include <string>
#include <vector>

#include "host/host_services.h"
#include "host/order.h"
#include "host/trade_data.h"

// The host's own operations, counted by place.
enum EHostOp {
    OP_GET_TRADE_SERVICE,
    OP_GET_ORDER_PANEL,
    OP_GET_CONTRACT_INFO,
    OP_GET_LOG,
    OP_STEP_TICK_PRICE,
    OP_FORMAT_PRICE,
    OP_IS_NUMBER_TEXT,
    OP_PRICE_EQUAL,
    OP_LESS_OR_EQUAL,
    OP_GET_LOT_UNIT,
    OP_GET_UNIT_NAME,
    OP_LOG_WRITE,
    OP_GET_COLOR,
    OP_SUBMIT_ORDERS,
    OP_GET_TRADE_TEXT,
    OP_COUNT
};
extern const char* const kHostOpNames[OP_COUNT];

[[noreturn]] void StopHost(const char* pszWhat);

// One child order as the host keeps it from SubmitOrders: its numbers, and
// copies of its texts (the task ends the order when the call returns).
struct CReceivedOrder {
    int nSeq = 0;
    int eType = 0, eTT = 0, eBS = 0, eOT = 0, ePT = 0, eOffset = 0, eCond = 0, nQty = 0;
    INT64 tSendTime = 0;
    double fPrice = 0.0;
    CString strProdID, strAccUI, strTradeID, strTriggerID;
};

class CHostLog final : public IdaTradeLog {
public:
    void Write(int nLevel, const CString& strText) override;
    int m_nLines = 0;
};

class CHostContractInfo final : public IdaContractInfo {
public:
    void Reserved0() override { StopHost("contract information slot 0"); }
    void Reserved1() override { StopHost("contract information slot 1"); }
    void Reserved2() override { StopHost("contract information slot 2"); }
    void Reserved3() override { StopHost("contract information slot 3"); }
    int GetLotUnit(int eType, int eTT, CString strProdID) override;
    void Reserved5() override { StopHost("contract information slot 5"); }
    void Reserved6() override { StopHost("contract information slot 6"); }
    CString GetUnitName(int eType, int eTT, CString strProdID, int nZero) override;

    int m_nLotUnit = 1000;
    std::string m_strLastProdID;
};

class CHostService final : public IdaTradeService {
public:
    CHostService(IdaContractInfo* pContractInfo, IdaTradeLog* pLog) : m_pContractInfo(pContractInfo), m_pLog(pLog) {}
    IdaContractInfo* GetContractInfo() override;
    IdaTradeLog* GetLog() override;
    void Reserved2() override { StopHost("trade service slot 2"); }
    void Reserved3() override { StopHost("trade service slot 3"); }
    void Reserved4() override { StopHost("trade service slot 4"); }
    void Reserved5() override { StopHost("trade service slot 5"); }
    void Reserved6() override { StopHost("trade service slot 6"); }
    double StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) override;
    void Reserved8() override { StopHost("trade service slot 8"); }
    void Reserved9() override { StopHost("trade service slot 9"); }
    void Reserved10() override { StopHost("trade service slot 10"); }
    void Reserved11() override { StopHost("trade service slot 11"); }
    CString FormatPrice(double fPrice) override;
    void Reserved13() override { StopHost("trade service slot 13"); }
    void Reserved14() override { StopHost("trade service slot 14"); }
    void Reserved15() override { StopHost("trade service slot 15"); }
    void Reserved16() override { StopHost("trade service slot 16"); }
    void Reserved17() override { StopHost("trade service slot 17"); }
    void Reserved18() override { StopHost("trade service slot 18"); }
    void Reserved19() override { StopHost("trade service slot 19"); }
    int IsNumberText(CString strText) override;
    void Reserved21() override { StopHost("trade service slot 21"); }
    void Reserved22() override { StopHost("trade service slot 22"); }
    void Reserved23() override { StopHost("trade service slot 23"); }
    void Reserved24() override { StopHost("trade service slot 24"); }
    void Reserved25() override { StopHost("trade service slot 25"); }
    void Reserved26() override { StopHost("trade service slot 26"); }
    void Reserved27() override { StopHost("trade service slot 27"); }
    void Reserved28() override { StopHost("trade service slot 28"); }
    int PriceEqual(double a, double b) override;
    void Reserved30() override { StopHost("trade service slot 30"); }
    int LessOrEqual(double a, double b) override;

    // StepTickPrice answers one tick of m_fTick from the price given.
    double m_fTick = 0.5;
    std::string m_strLastStepProdID;
    double m_fLastStepPrice = 0.0;
    int m_nLastStepUp = -1;
    double m_fLastFormatted = 0.0;
    std::vector<std::string> m_arrNumberTexts;

private:
    IdaContractInfo* m_pContractInfo;
    IdaTradeLog* m_pLog;
};

class CHostPanel final : public IdaOrderPanel {
public:
    void Reserved0() override { StopHost("order panel slot 0"); }
    void Reserved1() override { StopHost("order panel slot 1"); }
    void Reserved2() override { StopHost("order panel slot 2"); }
    void Reserved3() override { StopHost("order panel slot 3"); }
    COLORREF GetColor(int nIndex) override;
    void Reserved5() override { StopHost("order panel slot 5"); }
    void Reserved6() override { StopHost("order panel slot 6"); }
    void Reserved7() override { StopHost("order panel slot 7"); }
    void Reserved8() override { StopHost("order panel slot 8"); }
    void Reserved9() override { StopHost("order panel slot 9"); }
    void Reserved10() override { StopHost("order panel slot 10"); }
    void Reserved11() override { StopHost("order panel slot 11"); }
    void Reserved12() override { StopHost("order panel slot 12"); }
    void Reserved13() override { StopHost("order panel slot 13"); }
    void Reserved14() override { StopHost("order panel slot 14"); }
    void Reserved15() override { StopHost("order panel slot 15"); }
    void Reserved16() override { StopHost("order panel slot 16"); }
    void Reserved17() override { StopHost("order panel slot 17"); }
    void Reserved18() override { StopHost("order panel slot 18"); }
    void Reserved19() override { StopHost("order panel slot 19"); }
    void Reserved20() override { StopHost("order panel slot 20"); }
    void Reserved21() override { StopHost("order panel slot 21"); }
    void Reserved22() override { StopHost("order panel slot 22"); }
    void SubmitOrders(CVoreviOrderArray* pOrders) override;

    int m_nSeq = 0;  // the record the orders are sent on
    int m_nColorIndex = -1;
    std::vector<CReceivedOrder> m_arrOrders;
};

class CHostRoot final : public IdaTradeHost {
public:
    CHostRoot(IdaTradeService* pService, IdaOrderPanel* pPanel) : m_pService(pService), m_pPanel(pPanel) {}
    void Reserved0() override { StopHost("root object slot 0"); }
    void Reserved1() override { StopHost("root object slot 1"); }
    void Reserved2() override { StopHost("root object slot 2"); }
    void Reserved3() override { StopHost("root object slot 3"); }
    void Reserved4() override { StopHost("root object slot 4"); }
    void Reserved5() override { StopHost("root object slot 5"); }
    IdaTradeService* GetTradeService() override;
    IdaOrderPanel* GetOrderPanel() override;

private:
    IdaTradeService* m_pService;
    IdaOrderPanel* m_pPanel;
};

// The host's order request, which the plug-in reads at fixed offsets.
class CHostRequest final : public CHostTradeData {
public:
    void GetTradeText(CString& strOut) override;
    // What every request of this host has alike: a stock product, side
    // cSide, the same order kinds and the simulated account, for nVol units
    // of pszProduct. The caller sets what its case wants beside them.
    void Fill(char cSide, const char* pszProduct, int nVol);
    CString m_strTradeText = "host trade text";
};

// Every host object together, as a host session holds them.
struct CHostSession {
    CHostLog log;
    CHostContractInfo contractInfo;
    CHostService service{&contractInfo, &log};
    CHostPanel panel;
    CHostRoot root{&service, &panel};
    CHostRequest request;
};

// Calls of each host operation since the start.
int HostCalls(EHostOp eOp);
