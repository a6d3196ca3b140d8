// What pov-replay prints: aligned lines for a person, or one JSON object per
// line for a machine. Both receive the driver's events as they happen; texts
// of the plug-in arrive in CP950 and leave in UTF-8.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "sim/driver/driver_event.h"
#include "sim/driver/host_driver.h"

namespace replay {

// What the replay was asked to do, for the heading.
struct ReplayHeading {
    std::string m_strProduct;
    std::string m_strProductName;  // CP950
    char m_cSide = 'B';
    int m_nQty = 0;
    int m_nLotUnit = 1;
    std::string m_strRule;    // "step 200, 10 %, direct" or "from a stored parameter string"
    std::string m_strPrice;   // "market", "limit 601.00", "chase 2 ticks"
    std::string m_strSource;  // "built-in example" or the file name
};

class CReplayOutput {
public:
    virtual ~CReplayOutput() = default;
    virtual void Begin(const ReplayHeading& heading) = 0;
    virtual void Event(const DriverEvent& event) = 0;
    virtual void End(const DriverSnapshot& snapshot) = 0;
};

std::unique_ptr<CReplayOutput> MakeTextOutput(std::ostream& out);
std::unique_ptr<CReplayOutput> MakeJsonOutput(std::ostream& out);

// "09:03:22" for 90322.
std::string ClockText(int nTime);
// "2,305" for 2305.
std::string GroupedNumber(long long n);

}  // namespace replay
