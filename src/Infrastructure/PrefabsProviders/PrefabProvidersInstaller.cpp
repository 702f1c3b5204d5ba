/*
 * Hands two existing scene components to the container as instances. Each is checked on its own,
 * so a missing one logs an error and leaves its type unbound while the other is still bound.
 */
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"

namespace Infrastructure {

void PrefabProvidersInstaller::InstallBindings(Engine::Container& container) {
    if (_towerPrefabProvider)
        container.BindInstance<TowerPrefabProvider>(*_towerPrefabProvider);
    else
        Engine::Log::Error("[PrefabProvidersInstaller] The tower template provider is missing");
    if (_enemyPrefabProvider)
        container.BindInstance<EnemyPrefabProvider>(*_enemyPrefabProvider);
    else
        Engine::Log::Error("[PrefabProvidersInstaller] The enemy template provider is missing");
}

}  // namespace Infrastructure
