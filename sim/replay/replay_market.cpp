/*
 * Loads a data set, finds the ordered symbol in it and fills in a ReplayProduct for the order
 * checks and the drive. The steps depend on each other: the text is loaded before the maker looks
 * up the symbol, and replacement sessions are set before the sessions are read back. The product
 * is written after the last step that can fail, so a failed load leaves it as it was.
 */
#include "replay_market.h"

#include <fstream>
#include <sstream>

#include "sim/host/sim_contract_info.h"
#include "sim/libs/brennic_sim.h"
#include "sim/libs/market_data_set.h"

namespace replay {

std::vector<std::pair<std::string, int>> SymbolLines(const std::string& strText) {
    std::vector<std::pair<std::string, int>> arrOut;
    std::istringstream in(strText);
    std::string strLine;
    // Counts from 1 and includes blank and comment lines, so the number matches what an editor
    // shows.
    for (int nLine = 1; std::getline(in, strLine); ++nLine) {
        size_t nHash = strLine.find('#');
        if (nHash != std::string::npos) strLine.erase(nHash);
        std::istringstream words(strLine);
        std::string strWord, strCode;
        // "symbol 2330.TW # note" gives 2330.TW; a line with the bare word symbol gives nothing.
        if (words >> strWord && strWord == "symbol" && words >> strCode) arrOut.emplace_back(strCode, nLine);
    }
    return arrOut;
}

namespace {

bool ReadWhole(const std::string& strPath, std::string& strText) {
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    strText = ss.str();
    return true;
}

}  // namespace

bool LoadReplayMarket(const ReplayOptions& o, CTickRecordMaker& maker, ReplayProduct& product, std::string* pError) {
    auto fail = [pError](const std::string& strWhat) {
        if (pError) *pError = strWhat;
        return false;
    };
    std::string strText = DefaultMarketDataText();
    std::string strSource = "the default data set";
    if (!o.m_strSymbols.empty()) {
        strSource = o.m_strSymbols;
        if (!ReadWhole(o.m_strSymbols, strText)) return fail(strSource + ": cannot be read");
        // The loader lets a later statement replace an earlier one of the same
        // name (that is how sets are merged); within one file a second
        // definition is a slip, and the first one would be lost unseen.
        std::vector<std::pair<std::string, int>> arrSymbols = SymbolLines(strText);
        // Each symbol is compared with those before it, so the message can name both lines. The
        // built-in set does not pass through here.
        for (size_t i = 0; i < arrSymbols.size(); ++i)
            for (size_t k = 0; k < i; ++k)
                if (arrSymbols[k].first == arrSymbols[i].first)
                    return fail(strSource + ": symbol " + arrSymbols[i].first + " is defined twice, on lines " +
                                std::to_string(arrSymbols[k].second) + " and " + std::to_string(arrSymbols[i].second));
    }
    std::string strError;
    if (!LoadMarketDataText(strText.c_str(), &strError)) return fail(strSource + ": " + strError);

    if (!maker.SetProduct(o.m_strProduct, &strError)) {
        std::string strKnown;
        for (const auto& symbol : SymbolLines(strText)) strKnown += (strKnown.empty() ? "" : ", ") + symbol.first;
        return fail("--product " + o.m_strProduct + ": " + strError + "; " + strSource + " knows " +
                    (strKnown.empty() ? std::string("no symbol") : strKnown));
    }
    // Must come before BrennicSimGetSessions below, so that the product carries the replaced
    // sessions.
    if (o.m_bSession) SetTradeSessions(o.m_strProduct.c_str(), o.m_arrSession);

    product.m_strCode = o.m_strProduct;
    product.m_nDecimals = maker.PriceDecimals();
    BrennicSimName(o.m_strProduct.c_str(), product.m_strName);
    BrennicSimGetSessions(o.m_strProduct.c_str(), product.m_arrSessions);
    // The option wins over the data set: --lot-unit 100 gives 100 even where the set says 1000.
    int nLotUnit = o.m_nLotUnit > 0 ? o.m_nLotUnit : LotUnitOf(o.m_strProduct.c_str());
    // With neither source the override stays 0, the host answers by product kind, and the next
    // line takes the unit from the kind as well.
    product.m_nLotUnitOverride = nLotUnit > 0 ? nLotUnit : 0;
    product.m_nLotUnit = nLotUnit > 0 ? nLotUnit : CSimContractInfo::LotUnitOfKind(o.m_nType);
    // The lot unit is a divisor in CheckWholeLots, so it must not be 0.
    if (product.m_nLotUnit <= 0) product.m_nLotUnit = 1;
    return true;
}

}  // namespace replay
