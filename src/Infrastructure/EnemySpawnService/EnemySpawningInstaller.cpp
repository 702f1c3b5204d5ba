/*
 * Binds the two spawners to their interfaces. The round spawner needs an enemy spawner for its
 * pass, and also a grid field, level tracker and prefab provider, which are not bound here.
 */
#include "Infrastructure/EnemySpawnService/EnemySpawningInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/EnemySpawnService/EnemySpawner.h"
#include "Infrastructure/EnemySpawnService/RoundEnemySpawner.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Mechanics/Grid/GridField.h"

namespace Infrastructure {

void EnemySpawningInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<EnemySpawner, IEnemySpawner>();
    container.Bind<RoundEnemySpawner, IRoundEnemySpawner>();
}

}  // namespace Infrastructure
