// The order the tests arm unless they say otherwise, as the host's order
// ticket hands it over: a futures buy of 50 TXF contracts (one contract a
// lot) at a fixed 17500, time-in-force ROD, with the account's identity.
#pragma once

#include "sim/host/sim_order_request.h"

namespace pov_test {

inline void SetStandardOrder(CSimOrderRequest& r) {
    r.m_eType = 1;
    r.m_eTT = 3;
    r.m_eBS = 'B';
    r.m_eOT = 0;
    r.m_ePT = 0;
    r.m_eWPT = 0;
    r.m_eOffset = 0;
    r.m_eCond = 'R';
    r.m_strAccSSID = "SSID-1";
    r.m_strTradeID = "T-77";
    r.m_strAccUI = "9801-1234567";
    r.m_strTradeKEY = "KEY-0123456789";
    r.m_strProdID = "TXF.TF";
    r.m_strProdName = "TXF";
    r.m_nVol = 50;
    r.m_fPrice = 17500.0;
    r.m_strTradeText = "buy 50 TXF";
}

}  // namespace pov_test
