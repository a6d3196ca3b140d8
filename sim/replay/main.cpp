// pov-replay: the host simulator as a command.
#include <iostream>

#include "console.h"
#include "replay_run.h"

// Returns RunReplay's own result as the exit code; a std::exception becomes one line on standard
// error and REPLAY_INPUT_ERROR.
int main(int argc, char** argv) {
    replay::PrepareConsole();
    try {
        return replay::RunReplay(argc, argv, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "pov-replay: " << e.what() << "\n";
        return replay::REPLAY_INPUT_ERROR;
    }
}
