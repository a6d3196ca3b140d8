/*
 * Answers the plug-in's calls with simple, predictable results and keeps their arguments for the
 * tests to look at. The root leads to the service and the panel, and the service to the contract
 * info and the log. The interface calls are counted by operation in one table shared by all
 * objects, and texts coming from the plug-in pass through Arrived, which checks their block.
 * SubmitOrders ends the path of an order by copying it into the host's own record.
 */
#include "host_objects.h"

#include <cstdio>
#include <cstring>

#include "host_report.h"
#include "host_string_mgr.h"

// A name belongs to an EHostOp value by its place alone, so both lists must keep the same order. A
// name left out would leave a null pointer at the end.
const char* const kHostOpNames[OP_COUNT] = {
    "IdaTradeHost::GetTradeService", "IdaTradeHost::GetOrderPanel",    "IdaTradeService::GetContractInfo",
    "IdaTradeService::GetLog",       "IdaTradeService::StepTickPrice", "IdaTradeService::FormatPrice",
    "IdaTradeService::IsNumberText", "IdaTradeService::PriceEqual",    "IdaTradeService::LessOrEqual",
    "IdaContractInfo::GetLotUnit",   "IdaContractInfo::GetUnitName",   "IdaTradeLog::Write",
    "IdaOrderPanel::GetColor",       "IdaOrderPanel::SubmitOrders",    "CHostTradeData::GetTradeText"};

namespace {

// Starts at zero as static storage and only grows.
int g_arrCalls[OP_COUNT];

void Count(EHostOp eOp) { ++g_arrCalls[eOp]; }

// A text handed to the host: checked wherever it arrives; only a broken one
// is reported, so that the log's many lines do not flood the output.
void Arrived(const CString& str, const char* pszWhere) {
    char sz[160];
    std::snprintf(sz, sizeof(sz), "%s (text handed to the host)", pszWhere);
    const CStringData* p = str.GetData();
    // The order of the tests matters: the length is checked against the block's room before it is
    // used to look for the closing zero. A negative count passes, since that is how ATL marks a
    // locked block.
    const bool bWhole = p->pStringMgr != nullptr && p->nDataLength >= 0 && p->nDataLength <= p->nAllocLength &&
                        str.GetString()[p->nDataLength] == 0 && p->nRefs != 0;
    if (!bWhole) CheckTextHeader(str, sz);
}

}  // namespace

// The count runs from the start of the process; for the calls of one step, subtract an earlier
// reading.
int HostCalls(EHostOp eOp) { return g_arrCalls[eOp]; }

// Ends the process with exit code 2, so control does not go back into the plug-in.
void StopHost(const char* pszWhat) {
    PrintLine("msvc_test_host: the plug-in called %s, which it must never call [%s]", pszWhat, CurrentCase());
    ::ExitProcess(2);
}

void CHostLog::Write(int nLevel, const CString& strText) {
    Count(OP_LOG_WRITE);
    ++m_nLines;
    // Another level is reported, but the line is still counted and its text still checked.
    if (nLevel != 1 && nLevel != 2) Fail("IdaTradeLog::Write: level %d", nLevel);
    Arrived(strText, "IdaTradeLog::Write(const CString&)");
}

// Under the MSVC ABI the called side destroys an object passed by value. The plug-in's strProdID
// is therefore released by the host's code on return, which makes this call a test of that release
// as well.
int CHostContractInfo::GetLotUnit(int, int, CString strProdID) {
    Count(OP_GET_LOT_UNIT);
    Arrived(strProdID, "GetLotUnit(CString) product");
    // Copies the characters out, so the kept text does not hold on to the plug-in's block.
    m_strLastProdID.assign(strProdID.GetString(), static_cast<size_t>(strProdID.GetLength()));
    return m_nLotUnit;
}

// The text returned by value is built on the host's string manager and released by the plug-in,
// the opposite way to strProdID.
CString CHostContractInfo::GetUnitName(int eType, int, CString strProdID, int) {
    Count(OP_GET_UNIT_NAME);
    Arrived(strProdID, "GetUnitName(CString) product");
    // The unit word in the ANSI code page: "shares" for stock kinds.
    return CString(eType == 0 || eType == 4 || eType == 5 ? "\xb1\x69" : "\xa4\x66");
}

IdaContractInfo* CHostService::GetContractInfo() {
    Count(OP_GET_CONTRACT_INFO);
    return m_pContractInfo;
}

IdaTradeLog* CHostService::GetLog() {
    Count(OP_GET_LOG);
    return m_pLog;
}

// Moves by one fixed step whatever the price: with m_fTick at 1, 600 becomes 601 when bUp is not
// zero and 599 otherwise. Only the first product text is kept.
double CHostService::StepTickPrice(CString strProdID, CString strProdID2, int bUp, double fPrice) {
    Count(OP_STEP_TICK_PRICE);
    Arrived(strProdID, "StepTickPrice(CString) product");
    Arrived(strProdID2, "StepTickPrice(CString) second product");
    m_strLastStepProdID.assign(strProdID.GetString(), static_cast<size_t>(strProdID.GetLength()));
    m_fLastStepPrice = fPrice;
    m_nLastStepUp = bUp;
    return bUp ? fPrice + m_fTick : fPrice - m_fTick;
}

CString CHostService::FormatPrice(double fPrice) {
    Count(OP_FORMAT_PRICE);
    m_fLastFormatted = fPrice;
    char sz[64];
    // Four decimals are written each time, so there is a point to stop the loop below: "600.0000"
    // loses its zeros down to "600." and not those of 600 itself.
    std::snprintf(sz, sizeof(sz), "%.4f", fPrice);
    // Trailing zeros and a bare point dropped: 600, 600.5.
    size_t n = std::strlen(sz);
    while (n > 0 && sz[n - 1] == '0') --n;
    if (n > 0 && sz[n - 1] == '.') --n;
    sz[n] = 0;
    return CString(sz);
}

int CHostService::IsNumberText(CString strText) {
    Count(OP_IS_NUMBER_TEXT);
    Arrived(strText, "IsNumberText(CString)");
    // Kept before the text is judged, so refused texts are in the list too.
    m_arrNumberTexts.emplace_back(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    const char* p = strText.GetString();
    if (*p == '+' || *p == '-') ++p;
    // One leading sign, digits and at most one point are accepted: "+5." and ".5" give 1, while
    // "", "-" and "1,000" give 0.
    int nDigits = 0, nPoints = 0;
    for (; *p != 0; ++p) {
        if (*p >= '0' && *p <= '9')
            ++nDigits;
        else if (*p == '.' && nPoints == 0)
            ++nPoints;
        else
            return 0;
    }
    return nDigits > 0 ? 1 : 0;
}

int CHostService::PriceEqual(double a, double b) {
    Count(OP_PRICE_EQUAL);
    // The margin takes up binary rounding: 0.1 + 0.2 and 0.3 differ by less than 1e-16 and count
    // as equal.
    const double d = a - b;
    return d < 1e-9 && d > -1e-9 ? 1 : 0;
}

int CHostService::LessOrEqual(double a, double b) {
    Count(OP_LESS_OR_EQUAL);
    // Uses PriceEqual's margin, so a price that is above b only by rounding still passes.
    return a <= b + 1e-9 ? 1 : 0;
}

COLORREF CHostPanel::GetColor(int nIndex) {
    Count(OP_GET_COLOR);
    // The colour is the same for each index; the index is kept to show what was asked for.
    m_nColorIndex = nIndex;
    return RGB(12, 34, 56);
}

void CHostPanel::SubmitOrders(CVoreviOrderArray* pOrders) {
    Count(OP_SUBMIT_ORDERS);
    // The framework's array, read in place: {table, data, size, room, growth}.
    const bool bArray = pOrders != nullptr && *reinterpret_cast<void* const*>(pOrders) != nullptr &&
                        pOrders->GetSize() > 0 && pOrders->GetSize() <= pOrders->GetMaxSize() &&
                        pOrders->GetMaxSize() < 100000 && pOrders->GetGrowBy() >= 0 && pOrders->GetData() != nullptr;
    // The tests above run from left to right, so a null array is not read. A bad one is reported
    // with -1 for its sizes when the pointer is null, and none of its orders are taken.
    if (!bArray) {
        Check(false, "SubmitOrders: an array {size %d, room %d, growth %d, data %p}",
              pOrders ? static_cast<int>(pOrders->GetSize()) : -1,
              pOrders ? static_cast<int>(pOrders->GetMaxSize()) : -1,
              pOrders ? static_cast<int>(pOrders->GetGrowBy()) : -1,
              pOrders ? static_cast<const void*>(pOrders->GetData()) : nullptr);
        return;
    }
    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
        const CVoreviOrder* p = pOrders->GetData()[i];
        CReceivedOrder r;
        // The number SendDue set on the panel before it asked the task to send.
        r.nSeq = m_nSeq;
        r.eType = p->m_eType;
        r.eTT = p->m_eTT;
        r.eBS = p->m_eBS;
        r.eOT = p->m_eOT;
        r.ePT = p->m_ePT;
        r.eOffset = p->m_eOffset;
        r.eCond = p->m_eCond;
        r.nQty = p->m_nQty;
        r.tSendTime = p->m_tSendTime;
        r.fPrice = p->m_fPrice;
        // The two lists are paired by position: a further text has to go to the same place in
        // both, and the loop's bound has to grow with them.
        const CString* arrTexts[] = {&p->m_strProdID, &p->m_strAccUI, &p->m_strTradeID, &p->m_strTriggerID};
        CString* arrInto[] = {&r.strProdID, &r.strAccUI, &r.strTradeID, &r.strTriggerID};
        for (int k = 0; k < 4; ++k) {
            Arrived(*arrTexts[k], "SubmitOrders: an order's text");
            // The order's texts that live in the order's own block end with it
            // when this call returns: a host copy never shares those.
            const CString strCopy(*arrTexts[k]);
            // A copy shares only a block that counts its holders.
            if (!arrTexts[k]->IsEmpty() && strCopy.GetString() == arrTexts[k]->GetString() &&
                arrTexts[k]->GetData()->nRefs < 2)
                Check(false, "SubmitOrders: the host's copy of \"%s\" shares the order's block {count %ld}",
                      arrTexts[k]->GetString(), arrTexts[k]->GetData()->nRefs);
            *arrInto[k] = strCopy;
        }
        // Added only after the four texts are copied, so m_arrOrders holds complete records that
        // do not depend on the plug-in's order objects.
        m_arrOrders.push_back(r);
    }
}

// Hands out a bare pointer without counting a reference, so the service must live as long as the
// plug-in may use it.
IdaTradeService* CHostRoot::GetTradeService() {
    Count(OP_GET_TRADE_SERVICE);
    return m_pService;
}

IdaOrderPanel* CHostRoot::GetOrderPanel() {
    Count(OP_GET_ORDER_PANEL);
    return m_pPanel;
}

// Only side, product and volume vary between requests; the rest is fixed. A null pszProduct gives
// an empty product, and m_strTradeText is left as it is.
void CHostRequest::Fill(char cSide, const char* pszProduct, int nVol) {
    m_eType = 0;
    m_eBS = cSide;
    m_eOT = 0;
    m_ePT = 4;
    m_eOffset = 5;
    m_eCond = 'R';
    m_strAccSSID = "SIM-0001";
    m_strProdID = pszProduct;
    m_nVol = nVol;
}

void CHostRequest::GetTradeText(CString& strOut) {
    Count(OP_GET_TRADE_TEXT);
    // Has to come before the assignment, which itself relies on strOut's header to find the block
    // and its manager.
    Arrived(strOut, "GetTradeText(CString&) before");
    // The plug-in's text, refilled through its own manager by the host's
    // assignment.
    strOut = m_strTradeText;
}
