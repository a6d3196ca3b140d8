// The built-in example, the help text's own: 2330.TW, a step of 200 lots and
// 10 %, 50 lots, with 2,300 lots traded when the order is armed. It releases
// 20 lots at 2,500, 20 at 2,700 and the last 10 at 2,900.
#pragma once

#include <string>

namespace replay {

// The example's ticks in the tick-file format.
const std::string& BuiltinExampleTicks();

}  // namespace replay
