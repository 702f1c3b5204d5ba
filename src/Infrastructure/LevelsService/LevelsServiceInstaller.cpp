/*
 * Supplies the level data and binds the level services to their interfaces in the container. The
 * data is ready once the installer is constructed, either read from the asset files or handed in,
 * and InstallBindings then only registers it.
 */
#include "Infrastructure/LevelsService/LevelsServiceInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/LevelsService/GlobalMachineLevelLaunchRoute.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"
#include "Infrastructure/LevelsService/LevelLauncher.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"

#include <utility>

namespace Infrastructure {

// The second initialiser reads _levelsConfig, so that member must be declared first in the class:
// members are initialised in declaration order, whatever order is written here.
LevelsServiceInstaller::LevelsServiceInstaller()
    : _levelsConfig(LevelDataLoader::LoadCatalogue()), _endlessDifficulties(LevelDataLoader::LoadEndlessDifficulties(_levelsConfig)) {}

// Takes both configurations as they are, without reading a file or checking identifiers between
// them.
LevelsServiceInstaller::LevelsServiceInstaller(LevelsConfig levelsConfig, EndlessDifficultiesConfig endlessDifficulties)
    : _levelsConfig(std::move(levelsConfig)), _endlessDifficulties(std::move(endlessDifficulties)) {}

void LevelsServiceInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<LevelsConfig>(_levelsConfig);
    container.BindInstance<EndlessDifficultiesConfig>(_endlessDifficulties);
    container.Bind<LevelsDataProvider, ILevelDataProvider>();
    container.Bind<LevelLauncher, ILevelLauncher>();
    container.Bind<GlobalMachineLevelLaunchRoute, ILevelLaunchRoute>();
    container.Bind<ActiveLevelTracker, IActiveLevelTracker>();
}

}  // namespace Infrastructure
