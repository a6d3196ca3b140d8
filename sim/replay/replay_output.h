// What pov-replay prints: aligned lines for a person, or one JSON object per
// line for a machine. Both receive the driver's events as they happen; texts
// of the plug-in arrive in CP950 and leave in UTF-8.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "execution_summary.h"
#include "number_text.h"
#include "sim/driver/driver_event.h"
#include "sim/driver/host_driver.h"
#include "sim/driver/tick_record.h"

namespace replay {

// What the replay was asked to do, for the heading.
struct ReplayHeading {
    std::string m_strProduct;
    std::string m_strProductName;  // CP950
    int m_nPriceDecimals = 2;
    char m_cSide = 'B';
    int m_nQty = 0;
    int m_nLotUnit = 1;
    bool m_bFromParam = false;   // the task is rebuilt from a stored string
    std::string m_strStep;       // N, as typed (or as the stored string holds it)
    std::string m_strPercent;    // X, the same
    bool m_bDirect = true;       // send mode
    std::string m_strAnswers;    // "answer yes", "answers yes,no, 3 records later"; empty when direct
    std::string m_strPriceKind;  // "market", "limit", "chase"
    double m_fLimitPrice = 0;
    int m_nChaseTicks = 0;
    int m_nDate = 0;          // YYYYMMDD of the simulated day
    std::string m_strSource;  // "the built-in example" or the file name
};

class CReplayOutput {
public:
    virtual ~CReplayOutput() = default;
    virtual void Begin(const ReplayHeading& heading) = 0;
    virtual void Event(const DriverEvent& event) = 0;
    virtual void End(const DriverSnapshot& snapshot, const ExecutionSummary& summary) = 0;
};

std::unique_ptr<CReplayOutput> MakeTextOutput(std::ostream& out);
// The JSON output gives each order the market price of its record and of its
// trigger's record, so it reads the ticks (they outlive the output).
std::unique_ptr<CReplayOutput> MakeJsonOutput(std::ostream& out, const std::vector<TickValues>& arrTicks,
                                              int nPriceDecimals);

// "09:03:22" for 90322.
std::string ClockText(int nTime);
// "2013-10-07" for 20131007.
std::string DateText(int nDate);
// A price with the product's decimals: 48.50 for 48.5 at 2 decimals.
std::string PriceWithDecimals(double fPrice, int nDecimals);
// "16 min 16 s", "2 h 05 min", "45 s".
std::string DurationText(int nSeconds);
// What a state word means, in English: the plug-in's state texts are its own.
const char* StateGloss(int nState);
// "market", "limit", "chase", "other".
const char* PriceKindName(EDriverPriceKind eKind);

}  // namespace replay
