// The replay's drive: one simulated host arms the order through the loaded
// plug-in and feeds it every tick, with the host's stops, starts and restarts
// where the plan puts them, and gives back all it saw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "execution_summary.h"
#include "replay_market.h"
#include "replay_options.h"
#include "replay_ticks.h"
#include "sim/driver/host_driver.h"
#include "sim/driver/plugin_module.h"
#include "sim/host/sim_host.h"

namespace replay {

// What the host does, and when.
struct DrivePlan {
    DriverRuleSettings m_settings;  // for an order armed from the panel
    bool m_bParam = false;          // armed from m_strParam instead
    std::string m_strParam;
    bool m_bHold = false;  // stop at arming: idle until the first start
    std::vector<int> m_arrStopAt;
    std::vector<int> m_arrStartAt;
    std::vector<int> m_arrRestartAt;
    DriverAnswerPolicy m_answers;
    int m_nDate = 0;  // YYYYMMDD the clock runs on
};

// The plan the command line asks for (the date resolved: today when none).
DrivePlan MakeDrivePlan(const ReplayOptions& options);

// The order request the trader armed, as the host hands it to the rule.
void FillRequest(const ReplayOptions& options, const ReplayProduct& product, CSimOrderRequest& request);

struct ReplayDrive {
    bool m_bArmed = false;                 // false: the rule refused the order
    std::vector<DriverEvent> m_arrEvents;  // everything, in order
    DriverSnapshot m_snapshot;             // the task at the end, before it is released
    int m_nOpenPrompts = 0;                // prompts still unanswered at the end
};

// Called as the drive goes: each event as it happens, and after each record
// (and after arming and at the end) with the host, whose log can be read.
struct DriveHooks {
    std::function<void(const DriverEvent&)> m_fnEvent;
    std::function<void(CSimHost&)> m_fnAfterRecord;
};

// false with the message when the host itself cannot drive (no message box
// watcher, no rule); a refused order is a drive with m_bArmed false.
bool DriveReplay(const CPluginModule& module, const ReplayOptions& options, const ReplayProduct& product,
                 CTickRecordMaker& maker, const ReplayTicks& ticks, const DrivePlan& plan, const DriveHooks& hooks,
                 ReplayDrive& drive, std::string* pError);

// What the summary is worked out from: the ticks, the order, and what the
// drive saw.
SummaryInput SummaryInputOf(const ReplayOptions& options, const ReplayProduct& product, const ReplayTicks& ticks,
                            const ReplayDrive& drive);

}  // namespace replay
