/*
 * Builds the product list by taking codes from the text's symbol lines and looking up their
 * details in the loaded directory, lot table and name library. The data set must therefore be
 * loaded first: the text decides which codes appear and in what order, not their figures.
 */
#include "sim/hostapp/ticket_products.h"

#include <sstream>

#include "sim/host/sim_contract_info.h"
#include "sim/libs/brennic_sim.h"
#include "sim/libs/market_data_set.h"
#include "sim/libs/tarsel_sim.h"

namespace {

// The directory's symbol types (0 index, 1 stock, 2 futures, 3 options) as
// the order request's kinds; -1 for what is not ordered.
int OrderKindOf(int nSymbType) {
    switch (nSymbType) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

std::vector<TicketProduct> TicketProductsOf(const char* pszDataSetText) {
    std::vector<TicketProduct> arrProducts;
    std::istringstream in(pszDataSetText ? pszDataSetText : "");
    std::string strLine;
    while (std::getline(in, strLine)) {
        std::istringstream words(strLine);
        std::string strStatement, strCode;
        // Blank lines, one-word lines and other statements all drop out here.
        if (!(words >> strStatement >> strCode) || strStatement != "symbol") continue;
        TarselSimSymbol symbol;
        if (TarselSimFindSymbol(strCode.c_str(), &symbol) == 0) continue;
        TicketProduct product;
        product.m_strCode = strCode;
        product.m_eType = OrderKindOf(symbol.nSymbType);
        if (product.m_eType < 0) continue;
        product.m_nDecimals = symbol.nDP;
        int nLot = LotUnitOf(strCode.c_str());
        // LotUnitOf gives 0 for a code without a stored lot, and the usual lot of its kind is
        // taken instead.
        product.m_nLotUnit = nLot > 0 ? nLot : CSimContractInfo::LotUnitOfKind(product.m_eType);
        BrennicSimName(strCode.c_str(), product.m_strName);
        arrProducts.push_back(product);
    }
    return arrProducts;
}
