/*
 * Loads or accepts the configuration and binds the leaderboard's services to the container.
 * CountriesUsersGenerator also depends on TotalScore, which is not bound here and must be
 * available in the container by the time the generator is made.
 */
#include "Mechanics/Leaderboard/LeaderboardInstaller.h"

#include "Engine/Container/Container.h"
#include "Mechanics/Leaderboard/CountriesUsersGenerator.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"
#include "Mechanics/Leaderboard/RankDailyUpLeaderboard.h"
#include "Mechanics/Leaderboard/StorageLeaderboard.h"

namespace Mechanics {

LeaderboardInstaller::LeaderboardInstaller() : _config(LeaderboardConfig::Load()) {}

void LeaderboardInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<LeaderboardConfig>(_config);
    container.Bind<CountriesUsersGenerator>();
    container.Bind<StorageLeaderboard>().NonLazy();
    container.Bind<LoaderDataUserLeaderboard>();
    container.Bind<RankDailyUpLeaderboard>();
}

}  // namespace Mechanics
