#pragma once
#include "Infrastructure/Injection/IInstaller.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"

namespace Mechanics {

// The leaderboard's configuration (kept here, so it outlives the container), its generator,
// storage (made at container start; it loads nothing then), loader and daily rise.
class LeaderboardInstaller final : public Infrastructure::IInstaller {
public:
    // Loads the authored asset.
    LeaderboardInstaller();
    explicit LeaderboardInstaller(LeaderboardConfig config) : _config(std::move(config)) {}

    void InstallBindings(Engine::Container& container) override;

private:
    LeaderboardConfig _config;
};

}  // namespace Mechanics
