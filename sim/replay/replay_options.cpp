/*
 * Reads the command line into ReplayOptions and checks it before anything is loaded. CLI11 sorts
 * out names, repeats and options that exclude each other; most numbers and lists are taken as
 * plain text and converted by the small parsers here, so that a wrong value is reported in the
 * replay's own words. ParseReplayOptions returns at the first error with its message in strOut,
 * while doubtful but workable values become warnings and the run goes on. STEP and PERCENT stay
 * text, since the rule reads them as typed.
 */
#include "replay_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace replay {

namespace {

// False for an empty string, which the callers rely on before they convert. The cast matters
// because isdigit is undefined for negative char values, such as bytes of UTF-8 text.
bool AllDigits(const std::string& str) {
    return !str.empty() &&
           std::all_of(str.begin(), str.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Exactly four digits, so 930 must be written 0930. The hour ends at 23 and the minute at 59,
// which makes 2359 the last time accepted and 2400 an error. nOut is untouched on failure.
bool ParseHHMM(const std::string& str, long& nOut) {
    if (str.size() != 4 || !AllDigits(str)) return false;
    long n = std::stol(str);
    if (n / 100 > 23 || n % 100 > 59) return false;
    nOut = n;
    return true;
}

// A whole number in [nMin, nMax], optionally signed; no blanks, no fraction.
bool ParseWhole(const std::string& str, long long nMin, long long nMax, int& nOut) {
    size_t i = (!str.empty() && (str[0] == '-' || str[0] == '+')) ? 1 : 0;
    std::string strDigits = str.substr(i);
    // Refusing an empty string here also covers the look at str[0] below. Ten digits are enough
    // for INT_MAX and can never overflow long long, so stoll cannot throw; the range test then
    // does the rest. Leading zeros count towards the ten.
    if (!AllDigits(strDigits) || strDigits.size() > 10) return false;
    long long n = std::stoll(strDigits);
    if (str[0] == '-') n = -n;
    if (n < nMin || n > nMax) return false;
    nOut = static_cast<int>(n);
    return true;
}

// Joins repeated options and comma lists into one list: "--stop-at 3 --stop-at 8,9" gives 3, 8 and
// 9. Empty items are kept so that the callers can refuse them.
std::vector<std::string> SplitList(const std::vector<std::string>& arrValues) {
    std::vector<std::string> arrOut;
    for (const std::string& strValue : arrValues) {
        std::stringstream ss(strValue);
        std::string strItem;
        while (std::getline(ss, strItem, ',')) arrOut.push_back(strItem);
        // getline reports no item after a final comma, so it is added here: "3," becomes "3" and
        // an empty item, which ParseWhole then refuses instead of letting the slip pass.
        if (!strValue.empty() && strValue.back() == ',') arrOut.push_back(std::string());
    }
    return arrOut;
}

// Stops at the first bad item with a message naming the option and the item; arrOut may then hold
// the items before it. Duplicates are kept.
bool ParseRecordList(const char* pszOption, const std::vector<std::string>& arrValues, std::vector<int>& arrOut,
                     std::string& strError) {
    arrOut.clear();
    for (const std::string& strItem : SplitList(arrValues)) {
        int n = 0;
        if (!ParseWhole(strItem, 0, INT_MAX, n)) {
            strError = std::string(pszOption) + " takes record numbers, whole numbers from 0 (0: before the first " +
                       "record), one or several as 3,8; '" + strItem + "' is not one";
            return false;
        }
        arrOut.push_back(n);
    }
    // HoldsUntilStart takes the front of these lists as the earliest record, so they must be in
    // ascending order.
    std::sort(arrOut.begin(), arrOut.end());
    return true;
}

// YYYY-MM-DD as YYYYMMDD.
bool ParseDate(const std::string& str, int& nOut) {
    if (str.size() != 10 || str[4] != '-' || str[7] != '-') return false;
    std::string strY = str.substr(0, 4), strM = str.substr(5, 2), strD = str.substr(8, 2);
    if (!AllDigits(strY) || !AllDigits(strM) || !AllDigits(strD)) return false;
    int nY = std::stoi(strY), nM = std::stoi(strM), nD = std::stoi(strD);
    // February has 29 here so that the table serves every year; the leap year test below takes the
    // day away again where it does not exist.
    static const int s_arrDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nY < 1970 || nM < 1 || nM > 12 || nD < 1 || nD > s_arrDays[nM - 1]) return false;
    // Century years count just when 400 divides them: 2000-02-29 is accepted, 2100-02-29 is not.
    bool bLeap = (nY % 4 == 0 && nY % 100 != 0) || nY % 400 == 0;
    if (nM == 2 && nD == 29 && !bLeap) return false;
    // 2013-10-07 becomes 2013 * 10000 + 10 * 100 + 7 = 20131007.
    nOut = nY * 10000 + nM * 100 + nD;
    return true;
}

// The first character that the plug-in reads as a number's end.
bool PositiveNumber(const std::string& str) { return std::atof(str.c_str()) > 0; }

const char* const kDescription =
    "Replays a day of ticks through the POV plug-in as the trading platform drives it, and shows what the rule "
    "would have done: each child order, the task's states, and an execution summary (how closely the order "
    "followed the market, how fast, at what prices).\n\n"
    "The rule: each time the market's traded volume has grown by another STEP lots since the order was armed, "
    "it releases a child order of PERCENT % of STEP lots, until the whole quantity is ordered. --qty is in the "
    "product's units (shares); STEP and the orders are in lots (--lot-unit units each).";

}  // namespace

// True when the first start comes before any stop: starts at 5 with no stop, or with a stop at 8,
// hold the task. A stop at 3 and a start at 5 do not, and neither do both at the same record,
// where the drive stops first and then starts. Both lists must be sorted.
bool ReplayOptions::HoldsUntilStart() const {
    if (m_arrStartAt.empty()) return false;
    return m_arrStopAt.empty() || m_arrStartAt.front() < m_arrStopAt.front();
}

// The value runs from the key to the next "_#F" or the end of the string: in "_#F03=1000_#F04=10",
// field 3 is 1000 and field 4 is 10. It may be empty and still count as found. n is a single
// digit, because the key has a fixed 0 before it. strValue is untouched when the key is absent.
bool ParamField(const std::string& strParam, int n, std::string& strValue) {
    std::string strKey = "_#F0" + std::to_string(n) + "=";
    size_t nAt = strParam.find(strKey);
    if (nAt == std::string::npos) return false;
    nAt += strKey.size();
    size_t nEnd = strParam.find("_#F", nAt);
    strValue = strParam.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
    return true;
}

bool ParseSessions(const std::string& strText, long arrWords[4], std::string* pError) {
    // Filled apart from arrWords, so that a bad item late in the list leaves the caller's sessions
    // unchanged. Slots not used stay -1.
    long arrOut[4] = {-1, -1, -1, -1};
    std::stringstream ss(strText);
    std::string strItem;
    int nCount = 0;
    while (std::getline(ss, strItem, ',')) {
        // The split is at the first dash; a second one ends up in the end time, which ParseHHMM
        // then refuses for its length.
        size_t nDash = strItem.find('-');
        long nStart = 0, nEnd = 0;
        if (nDash == std::string::npos || !ParseHHMM(strItem.substr(0, nDash), nStart) ||
            !ParseHHMM(strItem.substr(nDash + 1), nEnd)) {
            if (pError) *pError = "session '" + strItem + "' is not HHMM-HHMM";
            return false;
        }
        // The rule matches start <= time <= end: a session whose end comes
        // before its start matches nothing. One past midnight is two sessions.
        if (nEnd < nStart) {
            if (pError)
                *pError = "session '" + strItem + "' ends before it starts; a session past midnight is written as " +
                          "two (" + strItem.substr(0, nDash) + "-2359,0000-" + strItem.substr(nDash + 1) + ")";
            return false;
        }
        // Tested before the store, so a fifth session is refused rather than written past the end
        // of the array.
        if (nCount == 4) {
            if (pError) *pError = "at most four sessions";
            return false;
        }
        // 0900-1330 is stored as 900 * 10000 + 1330 = 9001330, both times in one number.
        arrOut[nCount++] = nStart * 10000 + nEnd;
    }
    // Reached with an empty text, from which getline takes no item.
    if (nCount == 0) {
        if (pError) *pError = "no session given";
        return false;
    }
    std::copy(arrOut, arrOut + 4, arrWords);
    return true;
}

EParseResult ParseReplayOptions(int argc, const char* const* argv, ReplayOptions& o, std::string& strOut,
                                std::vector<std::string>* pWarnings) {
    CLI::App app{kDescription, "pov-replay"};
    // Options are written --name on every system: a value such as a path that
    // starts with a slash stays a value.
    app.allow_windows_style_options(false);
    app.get_formatter()->column_width(30);
    app.add_option("TICKS", o.m_strTicks,
                   "the ticks, CSV with a header naming its columns time (HHMMSS), price, volume (the day's "
                   "cumulative lots), last (lots of this trade) and optionally state and type; '-' reads standard "
                   "input; without it, the built-in example");

    app.add_option("--product", o.m_strProduct, "the symbol, code and exchange (2330.TW, IBM.US)")
        ->capture_default_str();
    std::string strSide = "B";
    app.add_option("--side", strSide, "B buy or S sell")->capture_default_str();
    // Numbers are bound to strings and converted by ParseWhole after the parse. The quantity's
    // text starts from the value already in o, so the help shows that default; an empty lot unit
    // stands for not given.
    std::string strQty = std::to_string(o.m_nQty), strLotUnit, strType = "0", strDivide = "0", strInterval = "0";
    app.add_option("--qty", strQty, "the whole order, in the product's units (shares), not lots")
        ->capture_default_str();
    app.add_option("--lot-unit", strLotUnit, "units in one lot [the data set's: 1000 for 2330.TW, 1 for IBM.US]");
    app.add_option("--type", strType,
                   "product kind of the order: 0 stock, 4 and 5 other stock kinds, 1 and 2 futures and options; "
                   "3 and 6 are two-leg orders, which the rule refuses")
        ->capture_default_str();
    app.add_option("--divide", strDivide,
                   "the order ticket's split size, in units; the rule refuses any but 0 (it splits by itself)")
        ->capture_default_str();
    app.add_option("--interval", strInterval, "the order ticket's seconds between orders; the rule refuses any but 0")
        ->capture_default_str();

    CLI::Option* pPrice = app.add_option("--price", o.m_strPrice, "a limit price for every child order");
    std::string strChase;
    CLI::Option* pChase =
        app.add_option("--chase", strChase,
                       "price each child order T ticks from the trade that triggered it (negative: the other way)");
    CLI::Option* pMarket = app.add_flag("--market", "market orders (the default)");
    // The three price kinds shut each other out in the parser, so the chain that picks m_ePrice
    // further down sees at most one of them and its order does not matter.
    pPrice->excludes(pChase)->excludes(pMarket);
    pChase->excludes(pMarket);

    CLI::Option* pStep = app.add_option("--step", o.m_strStep,
                                        "STEP: market volume in lots between two child orders, as typed into the "
                                        "rule's panel (the rule checks it)")
                             ->capture_default_str();
    CLI::Option* pPercent = app.add_option("--percent", o.m_strPercent,
                                           "PERCENT: each child order is this % of STEP, as typed into the panel")
                                ->capture_default_str();
    CLI::Option* pConfirm =
        app.add_flag("--confirm", o.m_bConfirm, "ask before each child order is sent (prompt mode)");
    std::string strAnswer;
    std::vector<std::string> arrAnswers;
    std::string strAnswerAfter;
    CLI::Option* pAnswer = app.add_option("--answer", strAnswer, "yes or no: the answer to every prompt [yes]");
    CLI::Option* pAnswers = app.add_option("--answers", arrAnswers,
                                           "the prompts' answers in turn, as yes,no,yes; the last answers every "
                                           "later prompt")
                                ->allow_extra_args(false);
    CLI::Option* pAnswerAfter = app.add_option("--answer-after", strAnswerAfter,
                                               "answer each prompt K records after the one that opened it [0: at "
                                               "once], so that prompts can be open together");
    pAnswer->excludes(pAnswers);
    CLI::Option* pParam =
        app.add_option("--param", o.m_strParam,
                       "rebuild the task from a stored parameter string (_#F00=...), as after a restart of the "
                       "platform; it brings its own STEP, PERCENT and mode");
    // A stored string carries these three settings itself, so giving them again would leave two
    // values for one setting. The sweeps are excluded below for the same reason.
    pParam->excludes(pStep)->excludes(pPercent)->excludes(pConfirm);

    std::string strSessions;
    app.add_option("--session", strSessions,
                   "trading sessions HHMM-HHMM[,...] in place of the data set's; only trades inside count");
    app.add_option("--symbols", o.m_strSymbols, "another data set of symbols, sessions and tick tables")
        ->check(CLI::ExistingFile);
    std::string strDate;
    app.add_option("--date", strDate,
                   "the day the ticks were traded, YYYY-MM-DD: the platform's clock runs on it [today]");
    app.add_option("--trade-key", o.m_strTradeKey,
                   "a test trade key for the order ticket; the plug-in masks it in its log, and the replay never "
                   "prints it");

    // allow_extra_args(false) makes each use of a list option take one value. Without it a vector
    // option goes on collecting, and in "--stop-at 3 ticks.csv" the file name would be taken for a
    // record.
    std::vector<std::string> arrStop, arrStart, arrRestart;
    app.add_option("--stop-at", arrStop, "stop the task after record SEQ[,SEQ...]")->allow_extra_args(false);
    app.add_option("--start-at", arrStart,
                   "start the task after record SEQ[,SEQ...]; a start before any stop keeps the armed task idle "
                   "until then")
        ->allow_extra_args(false);
    app.add_option("--restart-at", arrRestart,
                   "restart the platform after record SEQ[,SEQ...]: the task is rebuilt from its status string")
        ->allow_extra_args(false);

    std::vector<std::string> arrSweepSteps, arrSweepPercents;
    CLI::Option* pSweepStep =
        app.add_option("--sweep-step", arrSweepSteps, "replay once per STEP in the list (1000,2000,5000) and compare")
            ->allow_extra_args(false);
    CLI::Option* pSweepPercent =
        app.add_option("--sweep-percent", arrSweepPercents, "replay once per PERCENT in the list (5,10,20)")
            ->allow_extra_args(false);
    CLI::Option* pCsv = app.add_option("--csv", o.m_strCsv, "write the sweep's table to FILE as CSV");

    app.add_flag("--json", o.m_bJson, "one JSON object per line, for machines");
    app.add_option("--log", o.m_strLog, "the plug-in's log lines to FILE ('-' for standard error)");
    CLI::Option* pPlot = app.add_option("--plot", o.m_strPlot,
                                        "an SVG picture of the execution: lots sent against the target, and the price");
    pParam->excludes(pSweepStep)->excludes(pSweepPercent);
    // The plot shows one execution, while a sweep replays several.
    pPlot->excludes(pSweepStep)->excludes(pSweepPercent);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // A request for help reaches the program as an exception too. Its handler has to stand
        // before the one for ParseError, the base class, which would otherwise turn help into a
        // usage error.
        strOut = app.help();
        return PARSE_EXIT_OK;
    } catch (const CLI::ParseError& e) {
        // An option of one value given more than once, in a trader's words
        // rather than the parser's.
        for (const CLI::Option* pOption : app.get_options())
            if (pOption->get_items_expected_max() == 1 && pOption->get_expected_min() > 0 && pOption->count() > 1) {
                // The search runs on any parse error, so a repeated option is reported ahead of
                // the parser's own text. The condition above leaves out flags, which need no
                // value, and options that may take several.
                strOut = pOption->get_name() + " is given " +
                         (pOption->count() == 2 ? std::string("twice") : std::to_string(pOption->count()) + " times");
                return PARSE_USAGE_ERROR;
            }
        strOut = e.what();
        return PARSE_USAGE_ERROR;
    }

    // Returns the error code itself, so a check can report and leave in one statement.
    auto usage = [&strOut](const std::string& strWhat) {
        strOut = strWhat;
        return PARSE_USAGE_ERROR;
    };
    // A warning does not end the parse, and a caller that passes no list simply gets none.
    auto warn = [pWarnings](const std::string& strWhat) {
        if (pWarnings) pWarnings->push_back(strWhat);
    };

    if (strSide.size() != 1 || (std::toupper(static_cast<unsigned char>(strSide[0])) != 'B' &&
                                std::toupper(static_cast<unsigned char>(strSide[0])) != 'S'))
        return usage("--side must be B (buy) or S (sell)");
    // Lower case is accepted on input, but the rest of the program sees just 'B' or 'S'.
    o.m_cSide = static_cast<char>(std::toupper(static_cast<unsigned char>(strSide[0])));
    if (!ParseWhole(strQty, 1, INT_MAX, o.m_nQty)) return usage("--qty must be a whole number of units, at least 1");
    // Without the option m_nLotUnit keeps its value, and LoadReplayMarket looks to the data set
    // when that is not above 0.
    if (!strLotUnit.empty() && !ParseWhole(strLotUnit, 1, INT_MAX, o.m_nLotUnit))
        return usage("--lot-unit must be a whole number of units, at least 1");
    // Any whole number passes, even a kind the rule refuses, and likewise a split size or interval
    // other than 0 below: the refusal is left to the rule, so that the replay can show it.
    if (!ParseWhole(strType, INT_MIN, INT_MAX, o.m_nType)) return usage("--type must be a whole number");
    if (!ParseWhole(strDivide, 0, INT_MAX, o.m_nDivide))
        return usage("--divide must be a whole number of units, 0 or more");
    if (!ParseWhole(strInterval, 0, INT_MAX, o.m_nInterval))
        return usage("--interval must be a whole number of seconds, 0 or more");

    if (pPrice->count() > 0) {
        o.m_ePrice = PRICE_FIXED;
        char* pEnd = nullptr;
        // strtod stops at the first character it cannot use, so "181.50x" leaves pEnd short of the
        // end and is refused.
        o.m_fPrice = std::strtod(o.m_strPrice.c_str(), &pEnd);
        // Written as !(x > 0) so that a NaN fails as well; the upper limit also catches infinity.
        // The typed text stays in m_strPrice for CheckPriceOnGrid to quote.
        if (o.m_strPrice.empty() || *pEnd != '\0' || !(o.m_fPrice > 0) || o.m_fPrice > 1e9)
            return usage("--price must be a price above 0, such as 181.50");
    } else if (pChase->count() > 0) {
        o.m_ePrice = PRICE_CHASE;
        if (!ParseWhole(strChase, -1000, 1000, o.m_nChase))
            return usage("--chase must be a whole number of ticks from -1000 to 1000");
    } else {
        // Covers both --market and no price option, so the flag itself is not looked at.
        o.m_ePrice = PRICE_MARKET;
    }

    o.m_bParam = pParam->count() > 0;
    if (o.m_bParam) {
        std::string strValue;
        std::string strMissing;
        // Gathers each missing field before reporting, so that the message names them together.
        // Only the presence of a key is tested here, not its value.
        for (int n : {2, 3, 4, 5})
            if (!ParamField(o.m_strParam, n, strValue)) strMissing += " _#F0" + std::to_string(n) + "=";
        if (!strMissing.empty())
            return usage("--param is not a stored parameter string: it lacks" + strMissing +
                         " (send mode, STEP, PERCENT, task id)");
        // Field 3 was found by the loop above, so the result needs no test. A useless STEP is a
        // warning and not an error: the task can still be rebuilt from the string.
        ParamField(o.m_strParam, 3, strValue);
        if (!PositiveNumber(strValue))
            warn("--param: its STEP (_#F03=" + strValue + ") is not a number above 0, so the task cannot follow the " +
                 "market");
    }

    // Answers.
    if (pAnswer->count() > 0) {
        if (strAnswer != "yes" && strAnswer != "no") return usage("--answer must be yes or no");
        // One entry is enough for the whole replay, as the last answer serves the prompts after
        // it.
        o.m_arrAnswers = {strAnswer == "yes"};
    }
    if (pAnswers->count() > 0) {
        o.m_arrAnswers.clear();
        for (const std::string& strItem : SplitList(arrAnswers)) {
            // Exact lower-case words; the empty item that SplitList makes from a final comma is
            // refused here too.
            if (strItem != "yes" && strItem != "no")
                return usage("--answers takes yes and no, as yes,no; '" + strItem + "' is neither");
            o.m_arrAnswers.push_back(strItem == "yes");
        }
    }
    if (pAnswerAfter->count() > 0 && !ParseWhole(strAnswerAfter, 0, INT_MAX, o.m_nAnswerAfter))
        return usage("--answer-after must be a whole number of records, 0 or more");
    // Set by any of the three options, since a delay without an answer also makes sense only where
    // prompts open.
    o.m_bAnswerGiven = pAnswer->count() + pAnswers->count() + pAnswerAfter->count() > 0;
    if (o.m_bAnswerGiven && !o.m_bConfirm && !o.m_bParam)
        return usage(
            "--answer, --answers and --answer-after answer prompts: they need --confirm (or a --param "
            "string in prompt mode)");
    // A stored string passes the test above whatever its mode, so the mode is looked up here.
    // Answers to a direct task do no harm, hence a warning.
    if (o.m_bAnswerGiven && o.m_bParam) {
        std::string strMode;
        if (ParamField(o.m_strParam, 2, strMode) && strMode == "1")
            warn("--param sends directly (_#F02=1): no prompt opens, so the answers are not used");
    }

    if (!strSessions.empty()) {
        std::string strError;
        // m_bSession is set after the sessions have parsed; LoadReplayMarket replaces the
        // product's sessions when it sees the flag.
        if (!ParseSessions(strSessions, o.m_arrSession, &strError)) return usage("--session: " + strError);
        o.m_bSession = true;
    }
    if (!strDate.empty() && !ParseDate(strDate, o.m_nDate))
        return usage("--date must be a day YYYY-MM-DD, such as 2013-10-07");

    std::string strError;
    // The first list that fails ends the chain, so strError holds the message of that one.
    if (!ParseRecordList("--stop-at", arrStop, o.m_arrStopAt, strError) ||
        !ParseRecordList("--start-at", arrStart, o.m_arrStartAt, strError) ||
        !ParseRecordList("--restart-at", arrRestart, o.m_arrRestartAt, strError))
        return usage(strError);

    // Kept as text, like --step and --percent. An empty item reads as 0 and is refused by the
    // loops below, so "1000," is an error.
    o.m_arrSweepSteps = SplitList(arrSweepSteps);
    o.m_arrSweepPercents = SplitList(arrSweepPercents);
    for (const std::string& strItem : o.m_arrSweepSteps)
        if (!PositiveNumber(strItem))
            return usage("--sweep-step takes lot counts above 0; '" + strItem + "' is not one");
    for (const std::string& strItem : o.m_arrSweepPercents)
        if (!PositiveNumber(strItem))
            return usage("--sweep-percent takes percentages above 0; '" + strItem + "' is not one");
    // The rule takes a percentage above 100, and then orders more than the
    // market traded: one record can send many times the step.
    auto warnAbove100 = [&warn](const char* pszOption, const std::string& strPercent) {
        // At 150 % of a step of 1000 lots, each child order is 1500 lots for 1000 traded. Exactly
        // 100 gives no warning.
        if (std::atof(strPercent.c_str()) > 100)
            warn(std::string(pszOption) + " " + strPercent +
                 ": each child order is more lots than the market traded for it (above 100 % of the step)");
    };
    // Left out with --param, which brings its own percentage, and with a sweep of percentages,
    // whose values are looked at one by one on the next line.
    if (!o.m_bParam && o.m_arrSweepPercents.empty()) warnAbove100("--percent", o.m_strPercent);
    for (const std::string& strItem : o.m_arrSweepPercents) warnAbove100("--sweep-percent", strItem);
    // Checked after the sweep lists are filled, as IsSweep is asked about the finished options.
    if (pCsv->count() > 0 && !o.IsSweep())
        return usage("--csv writes a sweep's table: it needs --sweep-step or --sweep-percent");
    return PARSE_RUN;
}

}  // namespace replay
