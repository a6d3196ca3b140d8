// pov-replay's command line.
#pragma once

#include <string>
#include <vector>

namespace replay {

enum EPriceKind { PRICE_MARKET, PRICE_FIXED, PRICE_CHASE };

struct ReplayOptions {
    std::string m_strTicks;  // empty: the built-in example; "-": standard input
    std::string m_strProduct = "2330.TW";
    char m_cSide = 'B';
    int m_nQty = 50000;  // m_nVol, in the product's quantity units
    int m_nLotUnit = 0;  // 0: the simulated host's
    int m_nType = 0;
    int m_nDivide = 0;
    int m_nInterval = 0;
    EPriceKind m_ePrice = PRICE_MARKET;
    double m_fPrice = 0.0;
    int m_nChase = 0;
    std::string m_strStep = "200";
    std::string m_strPercent = "10";
    bool m_bConfirm = false;
    bool m_bAnswerYes = true;
    bool m_bParam = false;
    std::string m_strParam;
    bool m_bSession = false;
    long m_arrSession[4] = {-1, -1, -1, -1};  // HHMM start x 10000 + HHMM end; -1 none
    std::string m_strSymbols;
    int m_nStopAt = -1;
    int m_nStartAt = -1;
    std::vector<int> m_arrRestartAt;
    bool m_bJson = false;
    std::string m_strLog;
    std::string m_strPlot;
};

enum EParseResult { PARSE_RUN, PARSE_EXIT_OK, PARSE_USAGE_ERROR };

// Fills options from argv. PARSE_EXIT_OK after --help (text in strOut);
// PARSE_USAGE_ERROR with the message in strOut.
EParseResult ParseReplayOptions(int argc, const char* const* argv, ReplayOptions& options, std::string& strOut);

// "0900-1130,1300-1500" into up to four session words; false with a message.
bool ParseSessions(const std::string& strText, long arrWords[4], std::string* pError);

}  // namespace replay
