#include "sim/replay/console.h"

namespace replay {

void PrepareConsole() {}

}  // namespace replay
