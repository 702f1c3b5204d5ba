/*
 * Builds a fresh set of rival rows whose scores are drawn around the player's current total score.
 * GenerateNewAllBotData fetches and shuffles the names, has PrepareCumulativeChances turn the
 * configured rank range into running sums, then calls GetRandomLevel once per row. The sums, their
 * total and the corrected range end are shared through members, so the preparation has to run
 * before a score is drawn.
 */
#include "Mechanics/Leaderboard/CountriesUsersGenerator.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Toolkit/Extensions/Collections/RandomCollectionsExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Mechanics {

CountriesUsersGenerator::CountriesUsersGenerator(const LeaderboardConfig& config, Infrastructure::TotalScore& totalScore)
    : _config(config), _totalScore(totalScore), _count(std::max(0, config.leaderboardAllCount)) {}

void CountriesUsersGenerator::PrepareCumulativeChances() {
    int min = _config.botsRanksRange.Min;
    int max = _config.botsRanksRange.Max;
    if (min < 1) {
        // The weight of index 0 would be infinite and every rival would take the lowest score.
        Engine::Log::Warning("[Leaderboard] The rank range starts at {0}; it starts at 1 instead", min);
        min = 1;
    }
    if (max < min) {
        Engine::Log::Warning("[Leaderboard] The rank range ends at {0}, before its start {1}; it ends at {1}", max, min);
        max = min;
    }
    // GetRandomLevel must use the corrected end too, so it is kept here rather than read from the
    // config again.
    _rangeMax = max;
    _cumulative.clear();
    _cumulative.reserve(static_cast<std::size_t>(max - min) + 1);
    float sum = 0.0f;
    for (int i = min; i <= max; ++i) {
        sum += std::pow(1.0f / static_cast<float>(i), _config.ranksHeightOffset);
        _cumulative.push_back(sum);
    }
    _sum = sum;
}

int CountriesUsersGenerator::GetRandomLevel(int playerScore) const {
    const float r = Engine::Random::Range(0.0f, _sum);
    // The first running sum not below r wins, so an index is picked in proportion to its weight.
    // With an offset of 1.75 the sums begin 1, 1.297, and a draw of 1.2 gives k = 1. The clamp to
    // the last index covers a draw past the final sum.
    const auto found = std::lower_bound(_cumulative.begin(), _cumulative.end(), r);
    const std::int64_t k = std::min<std::int64_t>(found - _cumulative.begin(), std::max<std::int64_t>(0, std::ssize(_cumulative) - 1));
    // Wide, so a total score near the top of the counter does not wrap.
    const std::int64_t player = playerScore;
    // For a player at 100 and a range of 1 to 50, lowest is 50 and k runs from 0 to 49, giving
    // scores 51 to 100. For a player at 0, lowest is 1 and the cap of 50 cuts off the top result.
    const std::int64_t lowest = std::max<std::int64_t>(player - _rangeMax, 1);
    const std::int64_t score = std::min(lowest + k + 1, player + _rangeMax);
    return static_cast<int>(std::clamp<std::int64_t>(score, 1, std::numeric_limits<int>::max()));
}

std::vector<UserData> CountriesUsersGenerator::GenerateNewAllBotData() {
    // The list is cut to _count names before the shuffle, so shuffling changes which score a name
    // gets, not which names appear.
    _names = LeaderboardConfig::GetNames(_count);
    Toolkit::Shuffle(_names);
    PrepareCumulativeChances();
    const int playerScore = _totalScore.CurrentCount();
    const int rows = std::min(_count, static_cast<int>(_names.size()));
    if (rows < _count)
        Engine::Log::Warning("[Leaderboard] {0} names for {1} rivals; the leaderboard has {0} rivals", _names.size(), _count);
    if (_config.icons.empty()) Engine::Log::Warning("[Leaderboard] No flag icons; every rival is shown without a flag");
    std::vector<UserData> users;
    users.reserve(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        const int score = GetRandomLevel(playerScore);
        const int flag = Engine::Random::Range(0, static_cast<int>(_config.icons.size()));
        users.emplace_back(flag, score, _names[static_cast<std::size_t>(j)], nullptr, 0, false);
    }
    return users;
}

}  // namespace Mechanics
