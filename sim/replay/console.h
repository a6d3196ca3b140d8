// Standard output carries UTF-8 bytes exactly as written, on every system.
#pragma once

namespace replay {

void PrepareConsole();

}  // namespace replay
