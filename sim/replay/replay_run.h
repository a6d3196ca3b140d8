// pov-replay as a function: the command line in, the exit status out.
// 0 the replay ran; 2 the rule refused to arm the order; 1 usage and input errors.
#pragma once

#include <ostream>

namespace replay {

enum EReplayExit { REPLAY_OK = 0, REPLAY_INPUT_ERROR = 1, REPLAY_REFUSED = 2 };

int RunReplay(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace replay
