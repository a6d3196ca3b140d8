#include "sim/host/sim_trade_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/host/sim_contract_info.h"
#include "sim/host/sim_log.h"
#include "sim/libs/market_data_set.h"

namespace {
// Relative tolerance of the host's price comparisons: prices and volumes
// carry at most a few decimals, far above double's rounding noise.
constexpr double kPriceTolerance = 1e-9;

double Tolerance(double a, double b) { return kPriceTolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b))); }
}  // namespace

CSimTradeService::CSimTradeService(CSimContractInfo* pContractInfo, CSimLog* pLog)
    : m_pContractInfo(pContractInfo), m_pLog(pLog), m_fnStep(&CSimTradeService::DefaultStepTick) {}

IdaContractInfo* CSimTradeService::GetContractInfo() {
    ++m_arrCalls[SIM_OP_GET_CONTRACT_INFO];
    return m_pContractInfo;
}

IdaTradeLog* CSimTradeService::GetLog() {
    ++m_arrCalls[SIM_OP_GET_LOG];
    return m_pLog;
}

double CSimTradeService::DefaultStepTick(const CString& strProdID, const CString&, bool bUp, double fPrice) {
    const double fNext = StepTickFromTables(strProdID, bUp, fPrice);
    if (bUp) return fNext;
    // A price steps down to one tick above zero and no further, as a real
    // exchange's table ends there; a chase down then stops moving.
    const double fLowest = StepTickFromTables(strProdID, true, 0.0);
    return fLowest > 0.0 && fNext < fLowest ? fLowest : fNext;
}

void CSimTradeService::SetStepTickFunction(SimStepTickFunction fnStep) {
    m_fnStep = fnStep ? std::move(fnStep) : SimStepTickFunction(&CSimTradeService::DefaultStepTick);
}

double CSimTradeService::StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) {
    ++m_arrCalls[SIM_OP_STEP_TICK_PRICE];
    m_strLastStepProdID = strProdID;
    m_strLastStepProdID2 = strProdID2;
    m_nLastStepUp = bUp;
    m_fLastStepPrice = fPrice;
    return m_fnStep(strProdID, strProdID2, bUp != 0, fPrice);
}

CString CSimTradeService::PriceText(double fPrice) {
    if (fPrice == 0.0) fPrice = 0.0;  // no "-0"
    // Up to four decimals, trailing zeros and a bare point dropped: 600, 600.5, 12.25.
    CString strText;
    strText.Format("%.4f", fPrice);
    if (strText.Find('.') >= 0) {
        int nLength = strText.GetLength();
        while (nLength > 0 && strText[nLength - 1] == '0') --nLength;
        if (nLength > 0 && strText[nLength - 1] == '.') --nLength;
        strText = strText.Left(nLength);
    }
    if (strText == "-0") strText = "0";
    return strText;
}

CString CSimTradeService::FormatPrice(double fPrice) {
    ++m_arrCalls[SIM_OP_FORMAT_PRICE];
    return PriceText(fPrice);
}

bool CSimTradeService::IsNumber(const char* pszText) {
    if (pszText == nullptr) return false;
    const char* p = pszText;
    if (*p == '+' || *p == '-') ++p;
    int nDigits = 0;
    int nPoints = 0;
    for (; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            ++nDigits;
        else if (*p == '.' && nPoints == 0)
            ++nPoints;
        else
            return false;
    }
    return nDigits > 0;
}

int CSimTradeService::IsNumberText(CString strText) {
    ++m_arrCalls[SIM_OP_IS_NUMBER_TEXT];
    m_strLastNumberText = strText;
    // A text with a NUL inside is not one number as a whole.
    if (static_cast<int>(std::strlen(strText.GetString())) != strText.GetLength()) return 0;
    return IsNumber(strText) ? 1 : 0;
}

bool CSimTradeService::Equal(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
    return std::fabs(a - b) <= Tolerance(a, b);
}
bool CSimTradeService::NotGreater(double a, double b) { return a <= b || Equal(a, b); }

int CSimTradeService::PriceEqual(double a, double b) {
    ++m_arrCalls[SIM_OP_PRICE_EQUAL];
    return Equal(a, b) ? 1 : 0;
}

int CSimTradeService::LessOrEqual(double a, double b) {
    ++m_arrCalls[SIM_OP_LESS_OR_EQUAL];
    m_fLastLessA = a;
    m_fLastLessB = b;
    return NotGreater(a, b) ? 1 : 0;
}

void CSimTradeService::ClearCallCounts() {
    for (int& nCalls : m_arrCalls) nCalls = 0;
}
