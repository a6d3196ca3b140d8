/*
 * Replays the same ticks once per pair of step and percentage and prints the summaries for
 * comparison. RunSweep collects one row per pair, and the three writers turn the finished rows
 * into an aligned table, JSON lines or CSV. Participation, slippage and shortfall may be missing
 * from a summary, and the writers keep that apart from a real zero: "--" in the table, null in
 * JSON, an empty cell in CSV.
 */
#include "replay_sweep.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "replay_output.h"

namespace replay {

bool RunSweep(const CPluginModule& module, const ReplayOptions& o, const ReplayProduct& product,
              CTickRecordMaker& maker, const ReplayTicks& ticks, std::vector<SweepRow>& arrRows, std::string* pError) {
    arrRows.clear();
    // An empty list becomes a list of one, so the same loops serve both cases: 3 steps and 2
    // percentages give 6 rows, with both percentages of the first step before the second step.
    const std::vector<std::string> arrSteps =
        o.m_arrSweepSteps.empty() ? std::vector<std::string>{o.m_strStep} : o.m_arrSweepSteps;
    const std::vector<std::string> arrPercents =
        o.m_arrSweepPercents.empty() ? std::vector<std::string>{o.m_strPercent} : o.m_arrSweepPercents;
    DriveHooks hooks;
    // Nothing in a sweep reads the host's log, so it is emptied after each record instead of
    // growing through the run.
    hooks.m_fnAfterRecord = [](CSimHost& host) { host.m_log.Clear(); };
    for (const std::string& strStep : arrSteps)
        for (const std::string& strPercent : arrPercents) {
            // Plan and drive are fresh for each pair, so one pair's settings and results do not
            // carry over; the module and the record maker are shared by all pairs.
            DrivePlan plan = MakeDrivePlan(o);
            plan.m_settings.m_strStep = strStep;
            plan.m_settings.m_strPercent = strPercent;
            ReplayDrive drive;
            // On failure the rows of the pairs already finished stay in arrRows.
            if (!DriveReplay(module, o, product, maker, ticks, plan, hooks, drive, pError)) return false;
            arrRows.push_back(SweepRow{strStep, strPercent, product.m_nDecimals,
                                       SummariseExecution(SummaryInputOf(o, product, ticks, drive))});
        }
    return true;
}

namespace {

std::string Participation(const ExecutionSummary& s) {
    if (!s.m_bParticipation) return "--";
    char sz[32];
    // The summary holds a fraction: 0.1234 is shown as "12.3 %".
    std::snprintf(sz, sizeof(sz), "%.1f %%", s.m_fParticipation * 100.0);
    return sz;
}

std::string Bps(bool bHave, double fBps) {
    if (!bHave) return "--";
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.1f bps", fBps);
    return sz;
}

}  // namespace

void WriteSweepTable(std::ostream& out, const std::vector<SweepRow>& arrRows) {
    char sz[256];
    // The heading and the rows use the same column widths; a change to one format must be made in
    // the other. A line longer than the buffer is cut, not overrun.
    std::snprintf(sz, sizeof(sz), "%8s %6s %15s %14s %13s %11s %11s %10s  %s\n", "step N", "X %", "sent lots",
                  "participation", "duration", "slippage", "shortfall", "max burst", "outcome");
    out << sz;
    for (const SweepRow& row : arrRows) {
        const ExecutionSummary& s = row.m_summary;
        std::snprintf(sz, sizeof(sz), "%8s %6s %15s %14s %13s %11s %11s %10s  %s\n", row.m_strStep.c_str(),
                      row.m_strPercent.c_str(),
                      (GroupedNumber(s.m_nSentLots) + "/" + GroupedNumber(s.m_nTotalLots)).c_str(),
                      Participation(s).c_str(), s.m_bCounted ? DurationText(s.m_nDurationS).c_str() : "--",
                      Bps(s.m_bSlippage, s.m_fSlippageBps).c_str(), Bps(s.m_bShortfall, s.m_fShortfallBps).c_str(),
                      GroupedNumber(s.m_nMaxBurstLots).c_str(), OutcomeName(s.m_eOutcome));
        out << sz;
    }
}

void WriteSweepJson(std::ostream& out, const std::vector<SweepRow>& arrRows) {
    for (const SweepRow& row : arrRows) {
        const ExecutionSummary& s = row.m_summary;
        nlohmann::ordered_json j;
        j["event"] = "sweep_row";
        j["step"] = std::atof(row.m_strStep.c_str());
        j["percent"] = std::atof(row.m_strPercent.c_str());
        j["sent_lots"] = s.m_nSentLots;
        j["market_lots"] = s.m_nMarketLots;
        j["participation"] = s.m_bParticipation ? nlohmann::ordered_json(s.m_fParticipation) : nullptr;
        j["duration_s"] = s.m_nDurationS;
        j["slippage_bps"] = s.m_bSlippage ? nlohmann::ordered_json(s.m_fSlippageBps) : nullptr;
        j["arrival_price"] = s.m_bCounted ? nlohmann::ordered_json(s.m_fArrivalPrice) : nullptr;
        j["shortfall_bps"] = s.m_bShortfall ? nlohmann::ordered_json(s.m_fShortfallBps) : nullptr;
        j["max_burst_lots"] = s.m_nMaxBurstLots;
        j["triggers"] = s.m_nTriggers;
        j["unsent_lots"] = s.m_nUnsentLots;
        j["outcome"] = OutcomeName(s.m_eOutcome);
        // An indent of -1 keeps the object on one line, and the replace handler puts a substitute
        // character for invalid UTF-8 where the default would throw.
        out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }
}

void WriteSweepCsv(std::ostream& out, const std::vector<SweepRow>& arrRows) {
    out << "step,percent,sent_lots,total_lots,participation,duration_s,slippage_bps,arrival_price,shortfall_bps,"
           "max_burst_lots,outcome\n";
    for (const SweepRow& row : arrRows) {
        const ExecutionSummary& s = row.m_summary;
        // The buffers start empty, so a missing figure leaves an empty cell and the columns stay
        // in step with the header.
        char szParticipation[32] = "", szSlippage[32] = "", szShortfall[32] = "";
        // A fraction here, not the percentage of the table: 0.1234 becomes 0.123400.
        if (s.m_bParticipation) std::snprintf(szParticipation, sizeof(szParticipation), "%.6f", s.m_fParticipation);
        if (s.m_bSlippage) std::snprintf(szSlippage, sizeof(szSlippage), "%.3f", s.m_fSlippageBps);
        if (s.m_bShortfall) std::snprintf(szShortfall, sizeof(szShortfall), "%.3f", s.m_fShortfallBps);
        const std::string strArrival = s.m_bCounted ? PriceWithDecimals(s.m_fArrivalPrice, row.m_nPriceDecimals) : "";
        out << std::atof(row.m_strStep.c_str()) << "," << std::atof(row.m_strPercent.c_str()) << "," << s.m_nSentLots
            << "," << s.m_nTotalLots << "," << szParticipation << "," << s.m_nDurationS << "," << szSlippage << ","
            << strArrival << "," << szShortfall << "," << s.m_nMaxBurstLots << "," << OutcomeName(s.m_eOutcome) << "\n";
    }
}

}  // namespace replay
