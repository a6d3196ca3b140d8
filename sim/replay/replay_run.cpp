/*
 * Takes one command line from parsing to exit status. Options, product, ticks and output paths are
 * checked in turn, then the plug-in is loaded and the run splits into a settings sweep or a single
 * drive. In the single drive, events reach the output through a hook while the ticks are played,
 * between its Begin and End; the execution summary is computed afterwards and feeds both End and
 * the plot. Results go to out, while errors and warnings go to err, which keeps them apart from
 * the JSON lines.
 */
#include "replay_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "ansi_text.h"
#include "execution_summary.h"
#include "order_checks.h"
#include "replay_drive.h"
#include "replay_log.h"
#include "replay_market.h"
#include "replay_options.h"
#include "replay_output.h"
#include "replay_sweep.h"
#include "replay_ticks.h"
#include "sim/driver/plugin_module.h"
#include "sim/driver/sim_clock.h"
#include "svg_plot.h"

namespace replay {

namespace {

// The heading of the output: the order and the rule's settings as the task
// will see them (a stored string brings its own).
ReplayHeading MakeHeading(const ReplayOptions& o, const ReplayProduct& product, const ReplayTicks& ticks,
                          const DrivePlan& plan) {
    ReplayHeading h;
    h.m_strProduct = o.m_strProduct;
    h.m_strProductName = product.m_strName;
    h.m_nPriceDecimals = product.m_nDecimals;
    h.m_cSide = o.m_cSide;
    h.m_nQty = o.m_nQty;
    h.m_nLotUnit = product.m_nLotUnit;
    h.m_strSource = ticks.m_strSource;
    h.m_nDate = plan.m_nDate;
    h.m_bFromParam = o.m_bParam;
    // A stored string overrides the options: its field 2 is the send mode, where "1" means direct,
    // field 3 is N and field 4 is X. The heading must take them from there, because the plot later
    // reads its percentage from the heading.
    if (o.m_bParam) {
        std::string strMode;
        ParamField(o.m_strParam, 2, strMode);
        ParamField(o.m_strParam, 3, h.m_strStep);
        ParamField(o.m_strParam, 4, h.m_strPercent);
        h.m_bDirect = strMode == "1";
    } else {
        h.m_strStep = o.m_strStep;
        h.m_strPercent = o.m_strPercent;
        h.m_bDirect = !o.m_bConfirm;
    }
    std::string strAnswers;
    for (bool bYes : o.m_arrAnswers) strAnswers += (strAnswers.empty() ? "" : ",") + std::string(bYes ? "yes" : "no");
    h.m_strAnswers = (o.m_arrAnswers.size() > 1 ? "answers " : "answer ") + strAnswers;
    if (o.m_nAnswerAfter > 0) h.m_strAnswers += ", " + Counted(o.m_nAnswerAfter, "record", "records") + " later";
    // The limit price and the chase ticks are filled for their own kind alone; otherwise they keep
    // the zero of the struct's defaults.
    switch (o.m_ePrice) {
        case PRICE_MARKET:
            h.m_strPriceKind = "market";
            break;
        case PRICE_FIXED:
            h.m_strPriceKind = "limit";
            h.m_fLimitPrice = o.m_fPrice;
            break;
        case PRICE_CHASE:
            h.m_strPriceKind = "chase";
            h.m_nChaseTicks = o.m_nChase;
            break;
    }
    return h;
}

// What the plot counts in: a lot of one share is a share, of one contract a contract.
std::string UnitWord(int nType, int nLotUnit) {
    if (nLotUnit != 1) return "lots";
    return nType == 1 || nType == 2 ? "contracts" : "shares";
}

// Builds the title in UTF-8. The product name is left out when it is empty or merely repeats the
// start of the product code: name "ABC" adds nothing to code "ABC1". The quantity is shown in
// lots, so 5000 with a lot unit of 1000 reads 5; a lot unit of zero or less gives 0 instead of a
// division by zero.
std::string PlotTitle(const ReplayHeading& h, const std::string& strUnit) {
    std::string strName = AnsiToUtf8(h.m_strProductName);
    return "POV " + h.m_strProduct +
           (strName.empty() || strName == h.m_strProduct.substr(0, strName.size()) ? "" : " " + strName) + " on " +
           DateText(h.m_nDate) + ": " + (h.m_cSide == 'S' ? "sell " : "buy ") +
           GroupedNumber(h.m_nLotUnit > 0 ? h.m_nQty / h.m_nLotUnit : 0) + " " + strUnit + ", step " + h.m_strStep +
           ", " + h.m_strPercent + " %, " + h.m_strPriceKind;
}

// Host actions after records the ticks do not have never happen: worth a word.
void WarnPastTheEnd(const char* pszOption, const std::vector<int>& arrAt, size_t nRecords,
                    std::vector<std::string>& arrWarnings) {
    for (int n : arrAt)
        if (static_cast<size_t>(n) > nRecords)
            arrWarnings.push_back(std::string(pszOption) + " " + GroupedNumber(n) + ": the ticks have only " +
                                  Counted(static_cast<long long>(nRecords), "record", "records") +
                                  ", so this never happens");
}

}  // namespace

int RunReplay(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ReplayOptions o;
    std::string strMessage;
    std::vector<std::string> arrWarnings;
    switch (ParseReplayOptions(argc, argv, o, strMessage, &arrWarnings)) {
        case PARSE_EXIT_OK:
            out << strMessage;
            return REPLAY_OK;
        case PARSE_USAGE_ERROR:
            err << "pov-replay: " << strMessage << "\n";
            return REPLAY_INPUT_ERROR;
        case PARSE_RUN:
            break;
    }
    auto fail = [&err](const std::string& strWhat) {
        err << "pov-replay: " << strWhat << "\n";
        return REPLAY_INPUT_ERROR;
    };

    // The market, the ticks and the files, each checked before anything is armed.
    std::string strError;
    ReplayProduct product;
    CTickRecordMaker maker;
    // The product comes before the ticks because its price decimals decide how their prices are
    // scaled.
    if (!LoadReplayMarket(o, maker, product, &strError)) return fail(strError);
    ReplayTicks ticks;
    if (!ReadReplayTicks(o.m_strTicks, std::cin, product.m_nDecimals, ticks, &strError)) return fail(strError);
    for (const std::string& strWarning : ticks.m_arrWarnings) arrWarnings.push_back(strWarning);
    // The second check is skipped when the first fails, so strError holds the message of the check
    // that failed.
    if (!CheckWholeLots(o, product, &strError) || !CheckPriceOnGrid(o, product, &strError)) return fail(strError);
    WarnPriceFarFromMarket(o, product, ticks.m_arrTicks, arrWarnings);
    WarnPastTheEnd("--stop-at", o.m_arrStopAt, ticks.m_arrTicks.size(), arrWarnings);
    WarnPastTheEnd("--start-at", o.m_arrStartAt, ticks.m_arrTicks.size(), arrWarnings);
    WarnPastTheEnd("--restart-at", o.m_arrRestartAt, ticks.m_arrTicks.size(), arrWarnings);
    // Both files are opened before the replay, so a path that cannot be written stops the run
    // early. Opening truncates: an existing file is emptied even if a later step fails.
    std::ofstream plotFile, csvFile;
    if (!o.m_strPlot.empty()) {
        plotFile.open(o.m_strPlot, std::ios::binary | std::ios::trunc);
        if (!plotFile) return fail("--plot " + o.m_strPlot + ": cannot be written");
    }
    if (!o.m_strCsv.empty()) {
        csvFile.open(o.m_strCsv, std::ios::binary | std::ios::trunc);
        if (!csvFile) return fail("--csv " + o.m_strCsv + ": cannot be written");
    }
    CReplayLog log;
    if (!log.Open(o.m_strLog, err, &strError)) return fail(strError);

    // The plug-in, with the host's clock in place of the machine's.
    CPluginModule module;
    if (!module.Load(CPluginModule::DefaultPath(), &strError)) return fail("the plug-in: " + strError);
    if (!RouteClockOf(module.Handle(), &strError))
        arrWarnings.push_back("the plug-in keeps the machine's clock (" + strError + "): its times are today's");
    // Warnings are collected up to here and printed together; a run that failed above prints its
    // error without them.
    for (const std::string& strWarning : arrWarnings) err << "pov-replay: warning: " << strWarning << "\n";

    if (o.IsSweep()) {
        std::vector<SweepRow> arrRows;
        // Rows are written after the whole sweep has finished, so a pair that fails leaves no
        // partial table on out.
        if (!RunSweep(module, o, product, maker, ticks, arrRows, &strError)) return fail(strError);
        if (o.m_bJson)
            WriteSweepJson(out, arrRows);
        else
            WriteSweepTable(out, arrRows);
        if (csvFile.is_open()) {
            WriteSweepCsv(csvFile, arrRows);
            // Buffered text may fail to reach the disk as late as the close, so the stream is
            // tested after it.
            csvFile.close();
            if (!csvFile) return fail("--csv " + o.m_strCsv + ": cannot be written");
        }
        return REPLAY_OK;
    }

    const DrivePlan plan = MakeDrivePlan(o);
    const ReplayHeading heading = MakeHeading(o, product, ticks, plan);
    std::unique_ptr<CReplayOutput> pOutput =
        o.m_bJson ? MakeJsonOutput(out, ticks.m_arrTicks, product.m_nDecimals) : MakeTextOutput(out);
    pOutput->Begin(heading);
    DriveHooks hooks;
    // The hooks hold references to pOutput and log, which must therefore outlive DriveReplay.
    hooks.m_fnEvent = [&pOutput](const DriverEvent& event) { pOutput->Event(event); };
    hooks.m_fnAfterRecord = [&log](CSimHost& host) { log.Drain(host.m_log); };
    ReplayDrive drive;
    // A failure here comes after Begin has been called, so the output then stops without its End.
    if (!DriveReplay(module, o, product, maker, ticks, plan, hooks, drive, &strError)) return fail(strError);

    // The points are requested only when a plot is to be written; otherwise a null pointer is
    // passed.
    std::vector<ExecutionPoint> arrPoints;
    ExecutionSummary summary =
        SummariseExecution(SummaryInputOf(o, product, ticks, drive), plotFile.is_open() ? &arrPoints : nullptr);
    pOutput->End(drive.m_snapshot, summary);

    if (plotFile.is_open()) {
        // The percentage comes from the heading and not from the options, so a stored string is
        // plotted against its own X.
        PlotData plot = MakePlotData(summary, arrPoints, drive.m_arrEvents, std::atof(heading.m_strPercent.c_str()),
                                     product.m_nDecimals);
        plot.m_strUnit = UnitWord(o.m_nType, product.m_nLotUnit);
        plot.m_strTitle = PlotTitle(heading, plot.m_strUnit);
        plotFile << RenderVolumePlot(plot);
        plotFile.close();
        if (!plotFile) return fail("--plot " + o.m_strPlot + ": cannot be written");
    }
    // A refusal is reported last, after the output and the plot are complete, and has its own
    // status so that a script can tell it from bad input.
    if (!drive.m_bArmed) {
        err << "pov-replay: the rule refused to arm the order\n";
        return REPLAY_REFUSED;
    }
    return REPLAY_OK;
}

}  // namespace replay
