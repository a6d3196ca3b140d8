/*
 * Turns a tick file's text, from one of three sources, into tick records with integer prices.
 * ReadReplayTicks picks the stream and sets the source name first, because ReadTicksFrom puts that
 * name before its errors and warnings; ReadTicksFrom then parses all rows before it scales any
 * price.
 */
#include "replay_ticks.h"

#include <fstream>
#include <sstream>

#include "builtin_example.h"
#include "number_text.h"
#include "tick_file.h"

namespace replay {

bool ReadReplayTicks(const std::string& strTicks, std::istream& stdin_, int nPriceDecimals, ReplayTicks& ticks,
                     std::string* pError) {
    if (strTicks.empty()) {
        ticks.m_strSource = "the built-in example";
        std::istringstream in(BuiltinExampleTicks());
        return ReadTicksFrom(in, nPriceDecimals, ticks, pError);
    }
    if (strTicks == "-") {
        ticks.m_strSource = "standard input";
        return ReadTicksFrom(stdin_, nPriceDecimals, ticks, pError);
    }
    ticks.m_strSource = strTicks;
    std::ifstream in(strTicks, std::ios::binary);
    if (!in) {
        if (pError) *pError = strTicks + ": cannot be opened";
        return false;
    }
    return ReadTicksFrom(in, nPriceDecimals, ticks, pError);
}

bool ReadTicksFrom(std::istream& in, int nPriceDecimals, ReplayTicks& ticks, std::string* pError) {
    std::vector<TickRow> arrRows;
    std::string strError;
    std::vector<std::string> arrWarnings;
    ticks.m_arrWarnings.clear();
    if (!ReadTickFile(in, arrRows, &strError, &arrWarnings)) {
        if (pError) *pError = ticks.m_strSource + ": " + strError;
        return false;
    }
    // The old ticks are replaced only once the whole text has parsed. A price that fails below
    // still leaves the rows before it in the list, so the ticks are usable only when the result is
    // true.
    ticks.m_arrTicks.clear();
    ticks.m_arrTicks.reserve(arrRows.size());
    for (const TickRow& row : arrRows) {
        TickValues v;
        v.m_nType = row.m_nType;
        v.m_nTime = row.m_nTime;
        v.m_nLast = row.m_nLast;
        v.m_nVolume = row.m_nVolume;
        v.m_nState = row.m_nState;
        if (!ScaleDecimal(row.m_strPrice, nPriceDecimals, v.m_nPrice)) {
            if (pError)
                *pError = ticks.m_strSource + ": line " + GroupedNumber(row.m_nLine) + ": price " +
                          QuotedField(row.m_strPrice) + " does not fit the symbol's price units";
            return false;
        }
        ticks.m_arrTicks.push_back(v);
    }
    // Reached only on success: a failed read returns its error without the warnings.
    for (const std::string& strWarning : arrWarnings)
        ticks.m_arrWarnings.push_back(ticks.m_strSource + ": " + strWarning);
    return true;
}

}  // namespace replay
