// Settings sweeps: one replay per (N, X) pair on the same ticks, in one
// process, and the table that compares them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "execution_summary.h"
#include "replay_drive.h"

namespace replay {

struct SweepRow {
    std::string m_strStep;
    std::string m_strPercent;
    int m_nPriceDecimals = 2;  // the product's, for the arrival price
    ExecutionSummary m_summary;
};

// Every pair of the option's lists, N first; a list not given is the single
// --step or --percent. false with the message when the host cannot drive.
bool RunSweep(const CPluginModule& module, const ReplayOptions& options, const ReplayProduct& product,
              CTickRecordMaker& maker, const ReplayTicks& ticks, std::vector<SweepRow>& arrRows, std::string* pError);

// The table for a person: N, X, sent, participation, duration, slippage, the
// most lots from one record, and the outcome.
void WriteSweepTable(std::ostream& out, const std::vector<SweepRow>& arrRows);
// One "sweep_row" JSON object per line.
void WriteSweepJson(std::ostream& out, const std::vector<SweepRow>& arrRows);
// The same table as CSV with a header line.
void WriteSweepCsv(std::ostream& out, const std::vector<SweepRow>& arrRows);

}  // namespace replay
