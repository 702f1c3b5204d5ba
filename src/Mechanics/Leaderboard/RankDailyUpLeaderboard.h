#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/CalendarDate.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/StorageLeaderboard.h"

#include <string_view>
#include <vector>

namespace Mechanics {

// The rivals' daily rise: on a later local date than the one stored, every rival's score rises
// by a draw from botsRanksUpdateRange. The first call only records the day.
class RankDailyUpLeaderboard {
public:
    static constexpr Infrastructure::SaveKey KeyDateLeaderboard = Infrastructure::SaveKey::DateLeaderboard;

    using Inject = Engine::Deps<LeaderboardConfig, StorageLeaderboard>;
    RankDailyUpLeaderboard(const LeaderboardConfig& config, StorageLeaderboard& storage) : _config(config), _storage(storage) {}

    // The rise on the stored rows, then stores them.
    void UpdateLeaderboard();
    void DailyLeaderboardProgress(std::vector<UserData>& rows);
    void DailyLeaderboardProgress(std::vector<UserData>& rows, const Engine::CalendarDate& today);

private:
    const LeaderboardConfig& _config;
    StorageLeaderboard& _storage;
};

}  // namespace Mechanics
