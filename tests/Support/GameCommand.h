#pragma once
// The command that starts the built game, for tests that run it: a cross build's game goes through
// the emulator the tests themselves run under (nothing else starts a foreign binary).
#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<std::string> GameCommand() {
    std::vector<std::string> command;
    if (!std::string(TM_GAME_EMULATOR).empty()) command.emplace_back(TM_GAME_EMULATOR);
    command.emplace_back(TM_GAME_BINARY);
    return command;
}

}  // namespace TestSupport
