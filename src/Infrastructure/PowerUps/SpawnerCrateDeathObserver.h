#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

namespace Engine {
class Container;
}

namespace Mechanics {
class GridField;
class GridObjectBase;
}  // namespace Mechanics

namespace Infrastructure {

class EnemyPrefabProvider;
class IActiveLevelTracker;
class IEnemySpawner;
class TurnsAccountant;

// On the spawner crate's template: its death leaves a Basic enemy in its cell and, when there is
// room, a second one in its row (the cell on the player's side first, then the one behind).
class SpawnerCrateDeathObserver : public Engine::Component {
public:
    // A scene composed without the level services (unit tests) leaves the observer idle.
    void Construct(Engine::Container& container);
    void InjectDependencies(Engine::Container& container) override;

protected:
    void Awake() override;
    void OnDestroy() override { _subscription.Disconnect(); }

private:
    void HandleDeath(Mechanics::GridObjectBase& unit);
    void SpawnBasics();

    Engine::Ref<Mechanics::GridObjectBase> _crate;
    IEnemySpawner* _enemySpawner = nullptr;
    EnemyPrefabProvider* _prefabProvider = nullptr;
    IActiveLevelTracker* _activeLevelTracker = nullptr;
    TurnsAccountant* _turnsAccountant = nullptr;
    Mechanics::GridField* _gridField = nullptr;
    Engine::ScopedConnection _subscription;
    bool _spawned = false;
};

}  // namespace Infrastructure
