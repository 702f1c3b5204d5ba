/*
 * Makes the rival rows from a list of names shuffled once at construction, so repeated calls take
 * names in the same order while number suffixes and flags are drawn anew.
 */
#include "Mechanics/Leaderboard/RandomUserGenerator.h"

#include "Engine/Core/Random.h"
#include "Toolkit/Extensions/Collections/RandomCollectionsExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mechanics {

RandomUserGenerator::RandomUserGenerator(const LeaderboardConfig& config)
    : _config(config), _names(LeaderboardConfig::GetNames(std::max(0, config.leaderboardAllCount))) {
    Toolkit::Shuffle(_names);
}

std::vector<UserData> RandomUserGenerator::GenerateNewAllBotData() const {
    // The smaller of the two counts wins, which keeps the name index in range: 100 wanted with 60
    // names gives 60 rows, and a negative count gives none.
    const int rows = std::min(std::max(0, _config.leaderboardAllCount), static_cast<int>(_names.size()));
    std::vector<UserData> users;
    users.reserve(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        std::string name = _names[static_cast<std::size_t>(j)];
        if (Engine::Random::Value() > 0.5f) name = fmt::format("{0}{1}", name, Engine::Random::Range(0, NumberLimit));
        const int flag = Engine::Random::Range(0, static_cast<int>(_config.icons.size()));
        users.emplace_back(flag, Score, std::move(name), nullptr, 0, false);
    }
    return users;
}

}  // namespace Mechanics
