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
    int m_nQty = 50000;  // in the product's quantity units
    int m_nLotUnit = 0;  // 0: the data set's
    int m_nType = 0;     // product kind of the order request
    int m_nDivide = 0;   // split size of the order request (the rule refuses any)
    int m_nInterval = 0;
    EPriceKind m_ePrice = PRICE_MARKET;
    double m_fPrice = 0.0;
    std::string m_strPrice;  // the limit price as written
    int m_nChase = 0;
    std::string m_strStep = "200";    // as typed into the panel
    std::string m_strPercent = "10";  // as typed into the panel
    bool m_bConfirm = false;
    // The prompts' answers in the order they open; the last one answers every
    // later prompt.
    std::vector<bool> m_arrAnswers{true};
    int m_nAnswerAfter = 0;  // records between a prompt and its answer
    bool m_bAnswerGiven = false;
    bool m_bParam = false;
    std::string m_strParam;
    bool m_bSession = false;
    long m_arrSession[4] = {-1, -1, -1, -1};  // HHMM start x 10000 + HHMM end; -1 none
    std::string m_strSymbols;
    std::vector<int> m_arrStopAt;
    std::vector<int> m_arrStartAt;
    std::vector<int> m_arrRestartAt;
    int m_nDate = 0;  // YYYYMMDD of the simulated day; 0: today
    std::string m_strTradeKey;
    std::vector<std::string> m_arrSweepSteps;     // empty: no sweep over N
    std::vector<std::string> m_arrSweepPercents;  // empty: no sweep over X
    std::string m_strCsv;
    bool m_bJson = false;
    std::string m_strLog;
    std::string m_strPlot;

    bool IsSweep() const { return !m_arrSweepSteps.empty() || !m_arrSweepPercents.empty(); }
    // Whether the task waits for its first --start-at: a start comes before
    // any stop.
    bool HoldsUntilStart() const;
};

enum EParseResult { PARSE_RUN, PARSE_EXIT_OK, PARSE_USAGE_ERROR };

// Fills options from argv. PARSE_EXIT_OK after --help (text in strOut);
// PARSE_USAGE_ERROR with the message in strOut. Warnings about options that
// are taken but may not do what was meant go to arrWarnings.
EParseResult ParseReplayOptions(int argc, const char* const* argv, ReplayOptions& options, std::string& strOut,
                                std::vector<std::string>* pWarnings = nullptr);

// "0900-1130,1300-1500" into up to four session words; false with a message.
bool ParseSessions(const std::string& strText, long arrWords[4], std::string* pError);

// The value of key F0n of a parameter string; false when the key is absent.
bool ParamField(const std::string& strParam, int n, std::string& strValue);

}  // namespace replay
