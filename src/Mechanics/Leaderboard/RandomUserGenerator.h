#pragma once
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/UserData.h"

#include <string>
#include <vector>

namespace Mechanics {

// A plainer rival maker than CountriesUsersGenerator: the names shuffled once, at construction;
// about half of them get a number from 0 to 9999 appended; every row has the score 228 and a
// random flag. Bound by nothing.
class RandomUserGenerator {
public:
    static constexpr int Score = 228;
    static constexpr int NumberLimit = 10000;  // appended numbers stay below it

    explicit RandomUserGenerator(const LeaderboardConfig& config);

    // One row per name, up to leaderboardAllCount.
    std::vector<UserData> GenerateNewAllBotData() const;

private:
    const LeaderboardConfig& _config;
    std::vector<std::string> _names;
};

}  // namespace Mechanics
