/*
 * Receives both providers at construction and holds them until InstallBindings passes them to the
 * container.
 */
#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"

namespace Infrastructure {

// Binds the scene's two template providers.
class PrefabProvidersInstaller final : public IInstaller {
public:
    PrefabProvidersInstaller(TowerPrefabProvider& towerPrefabProvider, EnemyPrefabProvider& enemyPrefabProvider)
        : _towerPrefabProvider(towerPrefabProvider), _enemyPrefabProvider(enemyPrefabProvider) {}
    void InstallBindings(Engine::Container& container) override;

private:
    // A weak reference: a provider destroyed before installation tests false in InstallBindings
    // and is reported as missing instead of being bound.
    Engine::Ref<TowerPrefabProvider> _towerPrefabProvider;
    Engine::Ref<EnemyPrefabProvider> _enemyPrefabProvider;
};

}  // namespace Infrastructure
