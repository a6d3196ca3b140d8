// The order as the trader typed it, checked against the product and the day
// before anything is armed: what the rule would carry out as less than asked
// is refused, and what it would carry out but may not be meant is warned of.
#pragma once

#include <string>
#include <vector>

#include "replay_market.h"
#include "replay_options.h"
#include "sim/driver/tick_record.h"

namespace replay {

// The quantity in whole lots of the product; false with the message naming
// the two nearest whole quantities.
bool CheckWholeLots(const ReplayOptions& options, const ReplayProduct& product, std::string* pError);

// A limit price on the product's tick grid; false with the message naming
// the nearest prices on it. Any other price kind passes.
bool CheckPriceOnGrid(const ReplayOptions& options, const ReplayProduct& product, std::string* pError);

// A limit more than a daily band away from the first trade in session.
void WarnPriceFarFromMarket(const ReplayOptions& options, const ReplayProduct& product,
                            const std::vector<TickValues>& arrTicks, std::vector<std::string>& arrWarnings);

// A daily band: the widest move of a day on the exchanges the rule serves.
constexpr double kDailyBandPercent = 10.0;

}  // namespace replay
