#include "replay_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <sstream>

namespace replay {

namespace {

bool ParseHHMM(const std::string& str, long& nOut) {
    if (str.size() != 4 ||
        !std::all_of(str.begin(), str.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    long n = std::stol(str);
    if (n / 100 > 23 || n % 100 > 59) return false;
    nOut = n;
    return true;
}

}  // namespace

bool ParseSessions(const std::string& strText, long arrWords[4], std::string* pError) {
    long arrOut[4] = {-1, -1, -1, -1};
    std::stringstream ss(strText);
    std::string strItem;
    int nCount = 0;
    while (std::getline(ss, strItem, ',')) {
        size_t nDash = strItem.find('-');
        long nStart = 0, nEnd = 0;
        if (nDash == std::string::npos || !ParseHHMM(strItem.substr(0, nDash), nStart) ||
            !ParseHHMM(strItem.substr(nDash + 1), nEnd)) {
            if (pError) *pError = "session '" + strItem + "' is not HHMM-HHMM";
            return false;
        }
        if (nCount == 4) {
            if (pError) *pError = "at most four sessions";
            return false;
        }
        arrOut[nCount++] = nStart * 10000 + nEnd;
    }
    if (nCount == 0) {
        if (pError) *pError = "no session given";
        return false;
    }
    std::copy(arrOut, arrOut + 4, arrWords);
    return true;
}

EParseResult ParseReplayOptions(int argc, const char* const* argv, ReplayOptions& o, std::string& strOut) {
    CLI::App app{"Replays ticks through the POV plug-in as the host drives it, and shows the orders it releases.",
                 "pov-replay"};
    app.add_option("TICKS", o.m_strTicks,
                   "CSV ticks (time,price,volume,last[,state][,type]); '-' reads standard input; "
                   "without it, the built-in example");

    app.add_option("--product", o.m_strProduct, "full symbol code")->capture_default_str();
    std::string strSide = "B";
    app.add_option("--side", strSide, "B or S")
        ->check(CLI::IsMember({"B", "S"}, CLI::ignore_case))
        ->capture_default_str();
    app.add_option("--qty", o.m_nQty, "total quantity m_nVol, in the product's units")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--lot-unit", o.m_nLotUnit, "units per lot [the simulated host's]")->check(CLI::PositiveNumber);
    app.add_option("--type", o.m_nType, "product kind m_eType")->capture_default_str();
    app.add_option("--divide", o.m_nDivide, "m_nVolDivide")->capture_default_str();
    app.add_option("--interval", o.m_nInterval, "m_nInterval, seconds")->capture_default_str();

    CLI::Option* pPrice = app.add_option("--price", o.m_fPrice, "a fixed limit price");
    CLI::Option* pChase = app.add_option("--chase", o.m_nChase, "chase the market by T ticks");
    CLI::Option* pMarket = app.add_flag("--market", "market price (the default)");
    pPrice->excludes(pChase)->excludes(pMarket);
    pChase->excludes(pMarket);

    CLI::Option* pStep =
        app.add_option("--step", o.m_strStep, "market volume step N, as typed into the panel")->capture_default_str();
    CLI::Option* pPercent =
        app.add_option("--percent", o.m_strPercent, "percentage X, as typed into the panel")->capture_default_str();
    CLI::Option* pConfirm = app.add_flag("--confirm", o.m_bConfirm, "ask before each slice is sent");
    std::string strAnswer = "yes";
    CLI::Option* pAnswer = app.add_option("--answer", strAnswer, "the answer to every prompt")
                               ->check(CLI::IsMember({"yes", "no"}))
                               ->capture_default_str();
    pAnswer->needs(pConfirm);
    CLI::Option* pParam = app.add_option("--param", o.m_strParam, "rebuild the task from a stored parameter string");
    pParam->excludes(pStep)->excludes(pPercent)->excludes(pConfirm);

    std::string strSessions;
    app.add_option("--session", strSessions, "trading sessions HHMM-HHMM[,...] [from the data set]");
    app.add_option("--symbols", o.m_strSymbols, "another data set")->check(CLI::ExistingFile);

    app.add_option("--stop-at", o.m_nStopAt, "stop the task after record SEQ")->check(CLI::NonNegativeNumber);
    app.add_option("--start-at", o.m_nStartAt, "start the task after record SEQ")->check(CLI::NonNegativeNumber);
    app.add_option("--restart-at", o.m_arrRestartAt, "rebuild the task from its status string after record SEQ")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber);

    app.add_flag("--json", o.m_bJson, "one JSON object per line");
    app.add_option("--log", o.m_strLog, "the plug-in's log lines to FILE ('-' for standard error)");
    app.add_option("--plot", o.m_strPlot, "an SVG of volume and lots sent against time");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        strOut = app.help();
        return PARSE_EXIT_OK;
    } catch (const CLI::ParseError& e) {
        strOut = e.what();
        return PARSE_USAGE_ERROR;
    }

    o.m_cSide = static_cast<char>(std::toupper(static_cast<unsigned char>(strSide[0])));
    o.m_bAnswerYes = strAnswer == "yes";
    o.m_bParam = pParam->count() > 0;
    if (pPrice->count() > 0)
        o.m_ePrice = PRICE_FIXED;
    else if (pChase->count() > 0)
        o.m_ePrice = PRICE_CHASE;
    else
        o.m_ePrice = PRICE_MARKET;
    if (!strSessions.empty()) {
        std::string strError;
        if (!ParseSessions(strSessions, o.m_arrSession, &strError)) {
            strOut = "--session: " + strError;
            return PARSE_USAGE_ERROR;
        }
        o.m_bSession = true;
    }
    return PARSE_RUN;
}

}  // namespace replay
