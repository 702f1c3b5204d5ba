#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/JsonServices/BaseJsonStorage.h"
#include "Mechanics/Leaderboard/CountriesUsersGenerator.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/UserData.h"

namespace Mechanics {

// The rivals under "LeaderboardUsers": read back unchanged once made, made (and stored, with a
// flush) when nothing usable is stored. Loads nothing until asked.
class StorageLeaderboard : public Infrastructure::BaseJsonStorage<JsonDataLeaderboard> {
public:
    using Inject = Engine::Deps<Infrastructure::IJsonService, CountriesUsersGenerator, LeaderboardConfig>;
    StorageLeaderboard(Infrastructure::IJsonService& jsonService, CountriesUsersGenerator& generator, const LeaderboardConfig& config);

    // The stored document, or none before the first Load.
    JsonDataLeaderboard* Data() { return _loaded ? &RootData : nullptr; }

    // The stored rows; new rivals when none are stored, the text is unreadable or holds no rows.
    // A flag index outside the icons is taken as no flag.
    void Load();
    void SetAndSave(std::vector<UserData> rows);

protected:
    Infrastructure::SaveKey Key() const override { return Infrastructure::SaveKey::LeaderboardUsers; }
    JsonDataLeaderboard CreateDefaultData() override;

private:
    void ClampFlags();

    CountriesUsersGenerator& _generator;
    const LeaderboardConfig& _config;
    bool _loaded = false;
};

}  // namespace Mechanics
