#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/LevelsService/ILevelLaunchRoute.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"

namespace Infrastructure {

class LevelLauncher final : public ILevelLauncher {
public:
    using Inject = Engine::Deps<ILevelLaunchRoute, ILevelDataProvider, HeartsCollector>;
    LevelLauncher(ILevelLaunchRoute& route, ILevelDataProvider& levelDataProvider, HeartsCollector& heartsCollector)
        : _route(route), _levelDataProvider(levelDataProvider), _heartsCollector(heartsCollector) {}

    void TryStartLevel(int levelInConfigIndex) override;
    // No level (an index past the catalogue, once every level is complete) starts nothing: it is
    // logged, and neither the heart test nor level preparation sees it.
    void TryStartLevel(const LevelConfigPtr& levelData) override;

private:
    void LaunchLevel(const LevelConfigPtr& levelData);

    ILevelLaunchRoute& _route;
    ILevelDataProvider& _levelDataProvider;
    HeartsCollector& _heartsCollector;
};

}  // namespace Infrastructure
