// The order settings: the task's own copy (TradeData) and the host's order
// request (CHostTradeData), which carries the same fields behind two words.
#pragma once

#include "platform/afx.h"

struct TradeData {
    int m_eType = 99;  // product kind: 0, 4, 5 stock kinds; 1, 2, 3, 6 futures and options (3, 6 two-leg)
    int m_eTT = 999;   // further classification, passed on to the host
    int m_eBS = 'N';   // side: 'B' buy, 'S' sell
    int m_eBS1 = 'N';
    int m_eBS2 = 'N';
    int m_eOT = 0;      // stock order kind
    int m_ePT = 0;      // price kind
    int m_eWPT = 0;     // with price kind 0: 0 fixed m_fPrice, 1 chase by m_nSpread ticks
    int m_eOffset = 5;  // position effect; the default matches no entry
    int m_eCond = ' ';  // time-in-force: 'R' ROD, 'F' FOK, 'I' IOC
    CString m_strAccSSID;
    CString m_strTradeID;
    CString m_strAccUI;
    CString m_strTradeKEY;
    CString m_strProdID;
    CString m_strProdName;
    CString m_strProdID2;
    CString m_strProdName2;
    int m_nVol = 0;  // total quantity in the product's units
    int m_nVolDivide = 0;
    int m_nInterval = 0;
    double m_fPrice = 0.0;
    int m_nSpread = 0;
};

// The host's order request, read at fixed offsets: table pointer at 0, a word
// at 4 that is not read, the TradeData fields from offset 8.
class CHostTradeData : public TradeData {
public:
    virtual void Reserved0() {}
    virtual void Reserved1() {}
    virtual void GetTradeText(CString& strOut) = 0;  // 2

protected:
    ~CHostTradeData() = default;
};
