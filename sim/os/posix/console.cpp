// Standard output already carries the bytes as written: nothing to prepare.
#include "sim/replay/console.h"

namespace replay {

void PrepareConsole() {}

}  // namespace replay
