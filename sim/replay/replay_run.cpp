/*
 * Runs one replay from command line to exit status. Options, market data and ticks are all checked
 * before the plug-in is loaded, so bad input ends the run with nothing armed. The order request is
 * then filled into the simulated host, the plug-in's rule is armed through the driver, and the
 * ticks are fed one at a time. After each tick the driver's events go to the chosen output and the
 * plug-in's log lines to the log stream. An optional SVG plot is built from the same loop and
 * written once the replay is over.
 */
#include "replay_run.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "ansi_text.h"
#include "builtin_example.h"
#include "host/brennic.h"
#include "replay_options.h"
#include "replay_output.h"
#include "sim/driver/host_driver.h"
#include "sim/driver/message_box_source.h"
#include "sim/driver/plugin_module.h"
#include "sim/driver/tick_record.h"
#include "sim/libs/market_data_set.h"
#include "svg_plot.h"
#include "tick_file.h"

namespace replay {

namespace {

struct ReplayTick {
    TickValues m_values;
    int m_nLine = 0;
};

// Looks the name up in the market data, so that data must be loaded first. The bytes stay in the
// plug-in's code page; a caller that writes UTF-8 has to pass them through AnsiToUtf8.
std::string ProductName(const std::string& strProduct) {
    CStaticKey key(CString(strProduct.c_str()));
    CString strName;
    key.GetName(strName);
    return strName.GetString();
}

// The order request the trader armed, as the host hands it to the rule.
void FillRequest(const ReplayOptions& o, const std::string& strName, CSimOrderRequest& r) {
    r.m_eType = o.m_nType;
    r.m_eTT = 0;
    r.m_eBS = static_cast<unsigned char>(o.m_cSide);  // 'B' or 'S': the option admits no other
    r.m_eBS1 = 'N';
    r.m_eBS2 = 'N';
    r.m_eOT = 0;
    r.m_eOffset = 5;
    r.m_eCond = 'R';
    r.m_strAccSSID = "SIM-0001";
    r.m_strTradeID = "replay";
    r.m_strAccUI = "SIM-0001";
    r.m_strTradeKEY = "";
    r.m_strProdID = o.m_strProduct.c_str();
    r.m_strProdName = strName.c_str();
    r.m_strProdID2 = "";
    r.m_strProdName2 = "";
    r.m_nVol = o.m_nQty;
    r.m_nVolDivide = o.m_nDivide;
    r.m_nInterval = o.m_nInterval;
    r.m_fPrice = 0.0;
    r.m_nSpread = 0;
    r.m_eWPT = 0;
    // Only a fixed price fills m_fPrice; the other kinds leave it at 0.0. Chase shares m_ePT 0
    // with the fixed price and is told apart by m_eWPT: a chase of 3 ticks gives m_ePT 0, m_eWPT
    // 1, m_nSpread 3.
    switch (o.m_ePrice) {
        case PRICE_MARKET:
            r.m_ePT = 4;
            break;
        case PRICE_FIXED:
            r.m_ePT = 0;
            r.m_fPrice = o.m_fPrice;
            break;
        case PRICE_CHASE:
            r.m_ePT = 0;
            r.m_eWPT = 1;
            r.m_nSpread = o.m_nChase;
            break;
    }
    r.m_strTradeText = "POV replay";
}

// The value of key F0n of a parameter string, "" when absent.
std::string ParamField(const std::string& strParam, int n) {
    // The key is built with a literal zero before n, so n must be a single digit. In
    // "_#F03=5_#F04=20", n = 4 matches "_#F04=" and yields "20".
    std::string strKey = "_#F0" + std::to_string(n) + "=";
    size_t nAt = strParam.find(strKey);
    if (nAt == std::string::npos) return std::string();
    nAt += strKey.size();
    // A value runs to the next "_#F" or, for the last key, to the end of the string.
    size_t nEnd = strParam.find("_#F", nAt);
    return strParam.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
}

// Writes the plug-in's log lines gathered so far, in UTF-8, and forgets them.
void DrainLog(CSimLog& log, std::ostream* pLog) {
    if (pLog)
        for (const SimLogLine& line : log.Lines()) *pLog << line.nLevel << " " << AnsiToUtf8(line.strText) << "\n";
    // Cleared even when no log was asked for, otherwise the lines would pile up over a long
    // replay.
    log.Clear();
}

}  // namespace

// Problems found before the rule is opened return REPLAY_INPUT_ERROR with a message on err;
// REPLAY_REFUSED is kept for a rule that opened but did not arm. The normal output goes to out
// alone, so JSON lines there are not mixed with error messages.
int RunReplay(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ReplayOptions o;
    std::string strMessage;
    switch (ParseReplayOptions(argc, argv, o, strMessage)) {
        case PARSE_EXIT_OK:
            out << strMessage;
            return REPLAY_OK;
        case PARSE_USAGE_ERROR:
            err << "pov-replay: " << strMessage << "\n";
            return REPLAY_INPUT_ERROR;
        case PARSE_RUN:
            break;
    }

    // The platform's market data: the shipped set, or the one asked for.
    std::string strError;
    if (!o.m_strSymbols.empty() ? !LoadMarketDataFile(o.m_strSymbols.c_str(), &strError) : !LoadDefaultMarketData()) {
        err << "pov-replay: " << (o.m_strSymbols.empty() ? "the default data set" : o.m_strSymbols) << ": " << strError
            << "\n";
        return REPLAY_INPUT_ERROR;
    }
    // The maker needs the market data loaded above, and its PriceDecimals is what scales the tick
    // prices below, so the product is set between the two.
    CTickRecordMaker maker;
    if (!maker.SetProduct(o.m_strProduct, &strError)) {
        err << "pov-replay: --product " << o.m_strProduct << ": " << strError << "\n";
        return REPLAY_INPUT_ERROR;
    }
    if (o.m_bSession) SetTradeSessions(o.m_strProduct.c_str(), o.m_arrSession);

    // The ticks, each checked before anything is armed.
    std::vector<TickRow> arrRows;
    std::string strSource;
    bool bRead = false;
    if (o.m_strTicks.empty()) {
        strSource = "the built-in example";
        std::istringstream in(BuiltinExampleTicks());
        bRead = ReadTickFile(in, arrRows, &strError);
    } else if (o.m_strTicks == "-") {
        strSource = "standard input";
        bRead = ReadTickFile(std::cin, arrRows, &strError);
    } else {
        strSource = o.m_strTicks;
        // Binary mode leaves line ends as they are in the file, without the platform's text
        // translation.
        std::ifstream in(o.m_strTicks, std::ios::binary);
        if (!in) {
            err << "pov-replay: " << o.m_strTicks << ": cannot be opened\n";
            return REPLAY_INPUT_ERROR;
        }
        bRead = ReadTickFile(in, arrRows, &strError);
    }
    if (!bRead) {
        err << "pov-replay: " << strSource << ": " << strError << "\n";
        return REPLAY_INPUT_ERROR;
    }
    // Prices were kept as text by the reader and are scaled here, because the number of decimals
    // belongs to the symbol and not to the tick file. One price that does not scale rejects the
    // whole input, with its line number.
    std::vector<TickValues> arrTicks;
    arrTicks.reserve(arrRows.size());
    for (const TickRow& row : arrRows) {
        TickValues v;
        v.m_nType = row.m_nType;
        v.m_nTime = row.m_nTime;
        v.m_nLast = row.m_nLast;
        v.m_nVolume = row.m_nVolume;
        v.m_nState = row.m_nState;
        if (!ScaleDecimal(row.m_strPrice, maker.PriceDecimals(), v.m_nPrice)) {
            err << "pov-replay: " << strSource << ": line " << row.m_nLine << ": price '" << row.m_strPrice
                << "' does not fit the symbol's price units\n";
            return REPLAY_INPUT_ERROR;
        }
        arrTicks.push_back(v);
    }

    std::ofstream logFile;
    std::ostream* pLog = nullptr;
    // "-" sends the log to err, a name opens and truncates that file, and an empty option leaves
    // pLog null, which DrainLog accepts.
    if (o.m_strLog == "-") {
        pLog = &err;
    } else if (!o.m_strLog.empty()) {
        logFile.open(o.m_strLog, std::ios::binary | std::ios::trunc);
        if (!logFile) {
            err << "pov-replay: --log " << o.m_strLog << ": cannot be written\n";
            return REPLAY_INPUT_ERROR;
        }
        pLog = &logFile;
    }

    // The host: its services, the order request, the lot unit.
    CSimHost host;
    std::string strName = ProductName(o.m_strProduct);
    FillRequest(o, strName, host.m_request);
    // A positive lot unit from the options wins, then the product's own. When neither is positive
    // no override is set, and the unit of the order's kind is taken so that the heading and the
    // plot still have a figure to work with.
    int nLotUnit = o.m_nLotUnit > 0 ? o.m_nLotUnit : LotUnitOf(o.m_strProduct.c_str());
    if (nLotUnit > 0)
        host.m_contractInfo.SetLotUnitOverride(nLotUnit);
    else
        nLotUnit = CSimContractInfo::LotUnitOfKind(o.m_nType);

    CPluginModule module;
    std::string strModule = CPluginModule::DefaultPath();
    if (!module.Load(strModule, &strError)) {
        err << "pov-replay: the plug-in: " << strError << "\n";
        return REPLAY_INPUT_ERROR;
    }

    std::unique_ptr<CReplayOutput> pOutput = o.m_bJson ? MakeJsonOutput(out) : MakeTextOutput(out);
    ReplayHeading heading;
    heading.m_strProduct = o.m_strProduct;
    heading.m_strProductName = strName;
    heading.m_cSide = o.m_cSide;
    heading.m_nQty = o.m_nQty;
    heading.m_nLotUnit = nLotUnit;
    heading.m_strSource = strSource;
    if (o.m_bParam)
        heading.m_strRule = "from a stored parameter string";
    else
        heading.m_strRule = "step " + (o.m_strStep.empty() ? std::string("(empty)") : o.m_strStep) + ", " +
                            (o.m_strPercent.empty() ? std::string("(empty)") : o.m_strPercent) + " %, " +
                            (o.m_bConfirm ? std::string("confirm each (answer ") + (o.m_bAnswerYes ? "yes)" : "no)")
                                          : std::string("direct"));
    switch (o.m_ePrice) {
        case PRICE_MARKET:
            heading.m_strPrice = "market price";
            break;
        case PRICE_FIXED:
            heading.m_strPrice = std::string("limit ") + CSimTradeService::PriceText(o.m_fPrice).GetString();
            break;
        case PRICE_CHASE:
            heading.m_strPrice = "chase " + std::to_string(o.m_nChase) + " ticks";
            break;
    }
    pOutput->Begin(heading);

    int nExit = REPLAY_OK;
    {
        // This block ends before the module is unloaded, so the driver, which works on the
        // module's trade rule, is destroyed while the plug-in's code is still in memory.
        CMessageBoxSource boxes;
        if (!boxes.IsWatching()) {
            err << "pov-replay: the plug-in's message boxes cannot be watched\n";
            return REPLAY_INPUT_ERROR;
        }
        CHostDriver driver(host, module.GetTradeRule());
        // The callback holds boxes by reference; boxes is declared before the driver and therefore
        // outlives it.
        driver.SetMessageBoxSource([&boxes]() { return boxes.Take(); });
        driver.SetAnswer(o.m_bAnswerYes);
        // Hands over what the driver and the log have gathered so far. It is called on the error
        // paths too, so that events and log lines leading up to a failure are still printed.
        auto flush = [&]() {
            for (const DriverEvent& event : driver.TakeEvents()) pOutput->Event(event);
            DrainLog(host.m_log, pLog);
        };

        bool bArmed = false;
        if (!driver.OpenRule(&strError)) {
            flush();
            err << "pov-replay: " << strError << "\n";
            return REPLAY_INPUT_ERROR;
        }
        if (o.m_bParam) {
            // A stored string carries its own settings, so step, percent and send mode from the
            // options are used only in the other branch.
            bArmed = driver.ArmFromParam(o.m_strParam);
        } else {
            DriverRuleSettings settings;
            settings.m_strStep = o.m_strStep;
            settings.m_strPercent = o.m_strPercent;
            settings.m_bDirect = !o.m_bConfirm;
            bArmed = driver.Arm(settings);
        }
        flush();
        if (!bArmed) {
            err << "pov-replay: the rule refused to arm the order\n";
            driver.Close();
            flush();
            return REPLAY_REFUSED;
        }

        // The plot follows the market from the base the task takes: the
        // volume before the first trade of the replay.
        PlotData plot;
        // With a stored string the percentage is read from its field 4. atof gives 0 for an empty
        // or non-numeric text, which draws a flat target line and does not stop the replay.
        double fPercent = std::atof((o.m_bParam ? ParamField(o.m_strParam, 4) : o.m_strPercent).c_str());
        long long nSent = 0;
        bool bBase = false;
        double fBase = 0;

        // Applies the host actions planned for one record number, in the order stop, start,
        // restart when several share it. A number listed twice among the restarts restarts twice.
        auto hostEvents = [&](int nSeq) {
            if (o.m_nStopAt == nSeq) driver.Stop(nSeq);
            if (o.m_nStartAt == nSeq) driver.Start(nSeq);
            for (int nAt : o.m_arrRestartAt)
                if (nAt == nSeq) driver.Restart(nSeq);
        };
        // Number 0 stands for the moment after arming and before the first tick; ticks count from
        // 1.
        hostEvents(0);
        flush();
        std::vector<DriverEvent> arrEvents;
        for (size_t i = 0; i < arrTicks.size(); ++i) {
            int nSeq = static_cast<int>(i + 1);
            const TickValues& v = arrTicks[i];
            driver.Feed(nSeq, maker.Make(v), v.m_nTime, v.m_nVolume);
            // Host actions come after the tick of the same number has been fed, and before the
            // events are taken, so both are reported together.
            hostEvents(nSeq);
            driver.TakeEvents(arrEvents);
            for (const DriverEvent& event : arrEvents) {
                if (event.m_eKind == DriverEvent::EVENT_ORDER) nSent += event.m_nQty;
                pOutput->Event(event);
            }
            DrainLog(host.m_log, pLog);
            if (!o.m_strPlot.empty()) {
                // The base is set once, at the first tick whose type is not 0. If that tick shows
                // volume 1200 with 5 just traded, the base is 1195 and the market curve starts at
                // 5. Until then the curve stays at 0.
                if (!bBase && v.m_nType != 0) {
                    fBase = static_cast<double>(v.m_nVolume) - v.m_nLast;
                    bBase = true;
                }
                PlotPoint point;
                // HHMMSS is split with integer division: 90322 gives 9 * 3600 + 3 * 60 + 22 =
                // 32602 seconds.
                point.m_nSeconds = v.m_nTime / 10000 * 3600 + v.m_nTime / 100 % 100 * 60 + v.m_nTime % 100;
                point.m_fMarket = bBase ? std::max(0.0, v.m_nVolume - fBase) : 0.0;
                point.m_fSent = static_cast<double>(nSent);
                plot.m_arrPoints.push_back(point);
            }
        }

        // The snapshot is taken before Close, so closing the rule cannot change what it reports.
        // Events raised by Close are flushed afterwards.
        pOutput->End(driver.Snapshot());
        driver.Close();
        flush();

        if (!o.m_strPlot.empty()) {
            plot.m_strTitle = "POV " + o.m_strProduct + (strName.empty() ? "" : " " + AnsiToUtf8(strName)) + ", " +
                              heading.m_strRule + ", " + heading.m_strPrice;
            plot.m_fPercent = fPercent;
            // Integer division drops the odd shares: 2305 at a lot unit of 1000 counts as 2 lots.
            const int nTotalLots = nLotUnit > 0 ? o.m_nQty / nLotUnit : 0;  // whole lots, as the task counts them
            plot.m_fTotalLots = static_cast<double>(nTotalLots);
            std::ofstream svg(o.m_strPlot, std::ios::binary | std::ios::trunc);
            svg << RenderVolumePlot(plot);
            // A file that could not be opened ends up here as well, since its stream stays failed.
            // The replay itself has already run, so only the exit status changes and the module is
            // still unloaded.
            if (!svg) {
                err << "pov-replay: --plot " << o.m_strPlot << ": cannot be written\n";
                nExit = REPLAY_INPUT_ERROR;
            }
        }
    }
    module.Unload();
    return nExit;
}

}  // namespace replay
