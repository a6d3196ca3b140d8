#include "console.h"

namespace replay {

void PrepareConsole() {}

}  // namespace replay
