/*
 * Holds the leaderboard rows in memory over a JSON store, with a generator to fill it when there
 * is nothing to read. The _loaded flag, set by Load and SetAndSave, is what makes Data return the
 * rows.
 */
#include "Mechanics/Leaderboard/StorageLeaderboard.h"

#include "Engine/Core/Log.h"

namespace Mechanics {

StorageLeaderboard::StorageLeaderboard(Infrastructure::IJsonService& jsonService, CountriesUsersGenerator& generator,
                                       const LeaderboardConfig& config)
    : _generator(generator), _config(config) {
    Construct(jsonService);
}

JsonDataLeaderboard StorageLeaderboard::CreateDefaultData() { return JsonDataLeaderboard(_generator.GenerateNewAllBotData()); }

void StorageLeaderboard::Load() {
    BaseJsonStorage::Load();
    _loaded = true;
    if (RootData.allUsers.empty()) {
        Engine::Log::Warning("[Leaderboard] The stored leaderboard has no rows; new rivals are made");
        SetAndSave(_generator.GenerateNewAllBotData());
    }
    // Runs last, so it covers both read and newly made rows. It changes the rows in memory and
    // saves nothing itself.
    ClampFlags();
}

void StorageLeaderboard::SetAndSave(std::vector<UserData> rows) {
    _loaded = true;
    SaveData(JsonDataLeaderboard(std::move(rows)));
}

void StorageLeaderboard::ClampFlags() {
    int clamped = 0;
    for (UserData& row : RootData.allUsers) {
        // With no icons configured, index 0 is left as it is and not counted.
        if (_config.IsFlagIndex(row.flagIndex) || (_config.icons.empty() && row.flagIndex == 0)) continue;
        row.flagIndex = _config.NoFlagIndex();
        ++clamped;
    }
    if (clamped > 0) Engine::Log::Warning("[Leaderboard] {0} stored rows name a flag that does not exist; shown without a flag", clamped);
}

}  // namespace Mechanics
