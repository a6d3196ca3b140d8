// The replay's product: the data set loaded, the symbol found, and what the
// replay needs to know of it (decimals, lot unit, trading sessions).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "replay_options.h"
#include "sim/driver/tick_record.h"

namespace replay {

struct ReplayProduct {
    std::string m_strCode;                     // full symbol code
    std::string m_strName;                     // CP950, as the platform's libraries give it
    int m_nDecimals = 0;                       // price decimals
    int m_nLotUnit = 1;                        // units in one lot, as the host answers the plug-in
    int m_nLotUnitOverride = 0;                // the answer the host is told to give; 0: its own by product kind
    long m_arrSessions[4] = {-1, -1, -1, -1};  // the sessions the plug-in reads: HHMM start x 10000 + HHMM end
};

// The "symbol" statements of a data set text: each full code with its line.
std::vector<std::pair<std::string, int>> SymbolLines(const std::string& strText);

// Loads the data set (the default one or --symbols), puts --session in place
// of the product's sessions, and finds the product; the maker is set to it.
// false with the message when the data set or the product is wrong.
bool LoadReplayMarket(const ReplayOptions& options, CTickRecordMaker& maker, ReplayProduct& product,
                      std::string* pError);

}  // namespace replay
