/*
 * Raises the stored rivals' scores when a new day begins: UpdateLeaderboard copies the stored
 * rows, lets the dated overload change the copy, and writes it back even when nothing rose.
 */
#include "Mechanics/Leaderboard/RankDailyUpLeaderboard.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Infrastructure/Saving/DailyStamp.h"
#include "Infrastructure/Saving/SaveService.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Mechanics {

void RankDailyUpLeaderboard::UpdateLeaderboard() {
    if (!_storage.Data()) _storage.Load();
    std::vector<UserData> rows = _storage.Data()->allUsers;
    DailyLeaderboardProgress(rows);
    _storage.SetAndSave(std::move(rows));
}

void RankDailyUpLeaderboard::DailyLeaderboardProgress(std::vector<UserData>& rows) {
    DailyLeaderboardProgress(rows, Engine::CalendarDate::Of(Engine::Clocks::Now()));
}

void RankDailyUpLeaderboard::DailyLeaderboardProgress(std::vector<UserData>& rows, const Engine::CalendarDate& today) {
    // Read before TryBeginDay, which may create the key; read afterwards, a first run would look
    // like a later one.
    const bool known = Infrastructure::SaveService::HasKey(KeyDateLeaderboard);
    Infrastructure::DailyStamp stamp{KeyDateLeaderboard};
    // One draw per rival follows, however many days have passed since the stored one.
    if (!stamp.TryBeginDay(today) || !known) return;
    const int min = _config.botsRanksUpdateRange.Min;
    // A reversed range collapses onto Min: 5 and 3 become 5 and 5.
    const int max = std::max(min, _config.botsRanksUpdateRange.Max);
    for (UserData& row : rows) {
        if (row.isPlayer) continue;
        // Widened so that a score near the int limit clamps there instead of overflowing.
        const long long risen = static_cast<long long>(row.level) + Engine::Random::Range(min, max);
        row.level = static_cast<int>(std::clamp<long long>(risen, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

}  // namespace Mechanics
