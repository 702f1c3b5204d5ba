/*
 * Replaces a dying crate with up to two Basic enemies, one in its own cell and one beside it.
 * Construct collects the level services, Awake subscribes to the death event shared by all grid
 * objects, and HandleDeath lets through only this node's crate, once. SpawnBasics then finds the
 * prefab, the power rule and the cells, and gives up with nothing spawned if the prefab, the rule
 * or the crate's cell is missing.
 */
#include "Infrastructure/PowerUps/SpawnerCrateDeathObserver.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/EnemySpawnService/EnemySpawnHelper.h"
#include "Infrastructure/EnemySpawnService/IEnemySpawner.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"

#include <glm/vec2.hpp>

namespace Infrastructure {

void SpawnerCrateDeathObserver::Construct(Engine::Container& container) {
    auto* spawner = container.TryResolve<IEnemySpawner>();
    auto* provider = container.TryResolve<EnemyPrefabProvider>();
    auto* tracker = container.TryResolve<IActiveLevelTracker>();
    auto* turns = container.TryResolve<TurnsAccountant>();
    auto* grid = container.TryResolve<Mechanics::GridField>();
    // All five are stored or none, so SpawnBasics tests only the spawner and may then use the
    // rest.
    if (!spawner || !provider || !tracker || !turns || !grid) return;
    _enemySpawner = spawner;
    _prefabProvider = provider;
    _activeLevelTracker = tracker;
    _turnsAccountant = turns;
    _gridField = grid;
}

void SpawnerCrateDeathObserver::Awake() {
    if (auto* unit = Node().GetComponent<Mechanics::GridObjectBase>()) _crate = Engine::Ref<Mechanics::GridObjectBase>(*unit);
    _subscription = Mechanics::GridObjectBase::OnDied.Subscribe(this, &SpawnerCrateDeathObserver::HandleDeath);
}

void SpawnerCrateDeathObserver::HandleDeath(Mechanics::GridObjectBase& unit) {
    if (_spawned || IsDestroyed() || _crate.Get() != &unit) return;
    // Set before spawning, so an attempt that finds no prefab or rule is not repeated.
    _spawned = true;  // a crate breaks open once
    SpawnBasics();
}

void SpawnerCrateDeathObserver::SpawnBasics() {
    if (!_enemySpawner) {
        Engine::Log::Warning("[SpawnerCrateDeathObserver] No level services: nothing spawned");
        return;
    }
    Engine::Prefab basic;
    if (!_prefabProvider->TryGetPrefab(Mechanics::EnemyType::Basic, basic) || !basic) {
        Engine::Log::Warning("[SpawnerCrateDeathObserver] Basic enemy prefab not found!");
        return;
    }
    // The spawned enemies take their power from the level's first Basic rule; without one the
    // crate just breaks.
    const LevelConfigPtr& level = _activeLevelTracker->CurrentLevel();
    const EnemySpawnRule* rule = nullptr;
    if (level)
        for (const EnemySpawnRule& candidate : level->SpawnRules)
            if (candidate.EnemyType == Mechanics::EnemyType::Basic) {
                rule = &candidate;
                break;
            }
    // A missing level ends here too, since the rule then stays null.
    if (!rule) {
        Engine::Log::Warning("[SpawnerCrateDeathObserver] The level has no Basic spawn rule: nothing spawned");
        return;
    }

    glm::ivec2 index;
    _crate->TryGetIndex(index);  // the death freed the cell; the last index still names it
    Mechanics::GridCell* cell = _gridField->GetCell(index.x, index.y);
    if (!cell) return;
    // Computed once from the current round, so both enemies get the same power.
    const Mechanics::EnemyInitializationData data(EnemySpawnHelper::GetUnitPowerForCurrentRound(_turnsAccountant->CurrentRound(), *rule),
                                                  Mechanics::EnemyType::Basic);
    // The crate's cell may be taken again already; the side cells are tried either way.
    if (cell->IsEmpty()) _enemySpawner->Spawn(*cell, data, *basic);
    // Left is tried before right, and the first free cell ends the search. A crate at (3, 2) tries
    // (2, 2), then (4, 2); one at x = 0 skips -1 as out of bounds and tries only x = 1. With both
    // sides taken, no second enemy appears.
    for (const int dx : {-1, 1}) {
        if (!_gridField->IsInsideBounds(index.x + dx, index.y)) continue;
        Mechanics::GridCell* side = _gridField->GetCell(index.x + dx, index.y);
        if (!side || !side->IsEmpty()) continue;
        _enemySpawner->Spawn(*side, data, *basic);
        break;
    }
}

void SpawnerCrateDeathObserver::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
