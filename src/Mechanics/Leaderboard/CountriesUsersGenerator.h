#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/UserData.h"

#include <string>
#include <vector>

namespace Mechanics {

// Makes the rivals around the player's total score: names from the names resource, shuffled;
// scores drawn by rank weights that shrink as the distance from the lowest score grows; a random
// flag each, the no-flag icon included.
class CountriesUsersGenerator {
public:
    using Inject = Engine::Deps<LeaderboardConfig, Infrastructure::TotalScore>;
    CountriesUsersGenerator(const LeaderboardConfig& config, Infrastructure::TotalScore& totalScore);

    // One row per name up to leaderboardAllCount (fewer names make fewer rows, logged).
    std::vector<UserData> GenerateNewAllBotData();

    // The running sums of the weights (1 / i) ^ ranksHeightOffset over the weight range, whose
    // start is at least 1 (logged when the data starts lower).
    void PrepareCumulativeChances();
    const std::vector<float>& CumulativeChances() const { return _cumulative; }
    // A score near playerScore by the prepared weights, within 1 .. playerScore + the range's max.
    int GetRandomLevel(int playerScore) const;

private:
    const LeaderboardConfig& _config;
    Infrastructure::TotalScore& _totalScore;
    int _count = 0;
    std::vector<std::string> _names;
    std::vector<float> _cumulative;
    float _sum = 0.0f;
    int _rangeMax = 0;
};

}  // namespace Mechanics
