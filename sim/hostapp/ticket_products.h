// The products the order ticket offers: every tradable symbol of the market
// data set, with what the host knows of it.
#pragma once

#include <string>
#include <vector>

struct TicketProduct {
    std::string m_strCode;  // full symbol code ("2330.TW")
    std::string m_strName;  // the stock-key library's name (code page 950)
    int m_eType = 0;        // the order request's product kind: 0 stock, 1 futures, 2 options
    int m_nLotUnit = 1;     // quantity units per lot
    int m_nDecimals = 0;    // decimals of its prices
};

// The symbols of a data set's text (its "symbol" statements, in order) that
// the loaded directory knows, indices left out: they are not traded.
std::vector<TicketProduct> TicketProductsOf(const char* pszDataSetText);
