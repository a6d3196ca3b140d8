// The simulated host's trade service: tick steps, price texts, the number
// check and price comparisons, with the contract information and the log it
// was given (either may be absent, as with the real host).
#pragma once

#include <functional>

#include "host/host_services.h"

class CSimContractInfo;
class CSimLog;

// The listed operations, for counting calls.
enum SimTradeOp {
    SIM_OP_GET_CONTRACT_INFO,
    SIM_OP_GET_LOG,
    SIM_OP_STEP_TICK_PRICE,
    SIM_OP_FORMAT_PRICE,
    SIM_OP_IS_NUMBER_TEXT,
    SIM_OP_PRICE_EQUAL,
    SIM_OP_LESS_OR_EQUAL,
    SIM_OP_COUNT
};

// One tick step: product id, second product id, up (true) or down, price.
typedef std::function<double(const CString& strProdID, const CString& strProdID2, bool bUp, double fPrice)>
    SimStepTickFunction;

class CSimTradeService final : public IdaTradeService {
public:
    CSimTradeService(CSimContractInfo* pContractInfo, CSimLog* pLog);
    CSimTradeService(const CSimTradeService&) = delete;
    CSimTradeService& operator=(const CSimTradeService&) = delete;
    ~CSimTradeService() = default;

    IdaContractInfo* GetContractInfo() override;  // 0
    IdaTradeLog* GetLog() override;               // 1
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    double StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) override;  // 7
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    CString FormatPrice(double fPrice) override;  // 12
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    int IsNumberText(CString strText) override;  // 20
    void Reserved21() override {}
    void Reserved22() override {}
    void Reserved23() override {}
    void Reserved24() override {}
    void Reserved25() override {}
    void Reserved26() override {}
    void Reserved27() override {}
    void Reserved28() override {}
    int PriceEqual(double a, double b) override;  // 29
    void Reserved30() override {}
    int LessOrEqual(double a, double b) override;  // 31

    void SetContractInfo(CSimContractInfo* pContractInfo) { m_pContractInfo = pContractInfo; }
    CSimContractInfo* ContractInfo() const { return m_pContractInfo; }  // not counted as a call
    void SetLog(CSimLog* pLog) { m_pLog = pLog; }
    // Replaces the tick step; an empty function gives the default back.
    void SetStepTickFunction(SimStepTickFunction fnStep);
    // The default tick step: the symbol's tick-size table in the loaded
    // market data (an unknown symbol keeps its price); down, never below one
    // tick above zero.
    static double DefaultStepTick(const CString& strProdID, const CString& strProdID2, bool bUp, double fPrice);

    // The host's rules, without counting a call.
    static bool IsNumber(const char* pszText);
    static CString PriceText(double fPrice);
    static bool Equal(double a, double b);
    static bool NotGreater(double a, double b);

    int CallCount(SimTradeOp eOp) const { return eOp >= 0 && eOp < SIM_OP_COUNT ? m_arrCalls[eOp] : 0; }
    void ClearCallCounts();

    // What the last calls passed.
    CString m_strLastStepProdID;
    CString m_strLastStepProdID2;
    int m_nLastStepUp = 0;
    double m_fLastStepPrice = 0.0;
    double m_fLastLessA = 0.0;
    double m_fLastLessB = 0.0;
    CString m_strLastNumberText;

private:
    CSimContractInfo* m_pContractInfo;
    CSimLog* m_pLog;
    SimStepTickFunction m_fnStep;
    int m_arrCalls[SIM_OP_COUNT] = {};
};
