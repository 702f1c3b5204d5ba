/*
 * Lets an enemy act from a distance: instead of walking, it picks a random free cell ahead in its
 * row and puts a Basic enemy there. CanMove and Execute share one search for cells, so a step is
 * allowed exactly when a target exists. Execute reserves the cell under the thrower's own unit,
 * plays the shot and the flight, then spawns into that cell. Each wait may outlive the thrower or
 * the board, hence the checks of the references after them. A spawn that fails releases the
 * reservation.
 */
#include "Mechanics/UnitActions/Movement/SpawnThrowerMoveHandler.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/EnemySpawnService/EnemySpawnHelper.h"
#include "Infrastructure/EnemySpawnService/IEnemySpawner.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"
#include "Mechanics/ProjectileLogics/ProjectileLauncher.h"

namespace Mechanics {

void SpawnThrowerMoveHandler::Construct(GridField& gridField, Infrastructure::ISoundService& soundService,
                                        Infrastructure::IEnemySpawner& enemySpawner, Infrastructure::EnemyPrefabProvider& prefabProvider,
                                        Infrastructure::IActiveLevelTracker& activeLevelTracker,
                                        Infrastructure::TurnsAccountant& turnsAccountant) {
    BasicMovementHandler::Construct(gridField);
    _soundService = &soundService;
    _enemySpawner = &enemySpawner;
    _prefabProvider = Engine::Ref<Infrastructure::EnemyPrefabProvider>(prefabProvider);
    _activeLevelTracker = &activeLevelTracker;
    _turnsAccountant = &turnsAccountant;
}

void SpawnThrowerMoveHandler::Awake() {
    BasicMovementHandler::Awake();
    // The launcher is optional: without one Execute skips the flight and spawns the enemy right
    // after the delay.
    if (auto* launcher = Node().GetComponent<ProjectileLauncher>()) _projectileLauncher = Engine::Ref<Engine::Component>(launcher);
}

std::vector<GridCell*> SpawnThrowerMoveHandler::FindCandidateTargets() const {
    std::vector<GridCell*> candidates;
    GridObjectBase* unit = Unit();
    const GridField* field = Field();
    glm::ivec2 index;
    if (!unit || !field || !unit->TryGetIndex(index)) return candidates;
    for (int step = 1; step <= ThrowDistance; ++step) {
        const int x = index.x - step;
        // Columns only shrink from here, so the search can end. With ThrowDistance 2, a thrower at
        // column 2 tests column 1 and stops at 0, while one at column 5 tests 4 and then 3.
        if (x < 1) break;
        if (!field->IsInsideBounds(x, index.y)) continue;
        GridCell* cell = field->GetCell(x, index.y);
        // An occupied or buildable cell is skipped without ending the search, so the throw can
        // pass over a unit standing directly ahead.
        if (cell && !cell->IsBuildable() && cell->IsEmpty()) candidates.push_back(cell);
    }
    return candidates;
}

// Replaces the base check entirely and leaves the freeze flag untouched. Nothing is changed by
// asking, so it may be called repeatedly.
bool SpawnThrowerMoveHandler::CanMove() { return !FindCandidateTargets().empty(); }

Engine::Task<bool> SpawnThrowerMoveHandler::Execute() {
    // Tells after each wait whether this handler still exists; once it is empty, no member may be
    // touched.
    const Engine::Ref<SpawnThrowerMoveHandler> self(this);
    const std::vector<GridCell*> candidates = FindCandidateTargets();
    GridObjectBase* unit = Unit();
    if (candidates.empty() || !unit) co_return false;

    // The pick is used directly as an index: two candidates give 0 or 1. The search is repeated in
    // Execute because cells may have filled since CanMove was asked.
    const int pick = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    const Engine::Ref<GridCell> target(candidates[static_cast<std::size_t>(pick)]);
    // Held for the thrown enemy: nobody walks or flies in while the projectile is out.
    target->PreserveCell(*unit);

    Trigger("Attack");
    if (DelayBeforeShot > 0.0f) {
        co_await Engine::Delay(DelayBeforeShot, Engine::TimeKind::Scaled);
        if (!self) co_return false;
    }
    if (_soundService) _soundService->Play(SoundOnShot);
    if (auto* launcher = dynamic_cast<ProjectileLauncher*>(_projectileLauncher.Get())) {
        const glm::vec3 origin = ThrowOrigin ? ThrowOrigin->Position() : Node().Position();
        co_await launcher->LaunchProjectile(origin, Engine::Ref<Engine::SceneNode>(target->Node()));
        if (!self) co_return false;
    }
    Trigger("Idle");

    if (!target) co_return false;  // the board went while the throw was out
    // The spawner is handed the cell while it is still reserved by the thrower. The step counts as
    // taken even when nothing could be spawned, since the throw itself has been played.
    if (!SpawnThrownEnemy(*target)) {
        // Give back the cell only if it is still this thrower's reservation.
        if (target->Occupant() == Unit()) target->ClearOccupant();
    }
    co_return true;
}

bool SpawnThrowerMoveHandler::SpawnThrownEnemy(GridCell& cell) {
    Engine::Prefab prefab;
    if (!_prefabProvider || !_prefabProvider->TryGetPrefab(EnemyType::Basic, prefab) || !prefab) {
        Engine::Log::Warning("[SpawnThrowerMoveHandler] Basic enemy prefab not found!");
        return false;
    }
    // Points into the level's own rule list and is used before this method returns, with no wait
    // in between. The first Basic rule wins if there are several; a missing level leaves it null,
    // which is handled below like a missing rule.
    const Infrastructure::EnemySpawnRule* basicRule = nullptr;
    if (_activeLevelTracker && _activeLevelTracker->CurrentLevel()) {
        for (const auto& rule : _activeLevelTracker->CurrentLevel()->SpawnRules) {
            if (rule.EnemyType == EnemyType::Basic) {
                basicRule = &rule;
                break;
            }
        }
    }
    if (!basicRule || !_enemySpawner || !_turnsAccountant) {
        Engine::Log::Warning("[SpawnThrowerMoveHandler] No spawn rule of type Basic in the current level; nothing is thrown.");
        return false;
    }
    const int power = Infrastructure::EnemySpawnHelper::GetUnitPowerForCurrentRound(_turnsAccountant->CurrentRound(), *basicRule);
    // The thrown enemy's strength follows the round in which it lands, not the one in which it was
    // authored. A null result reaches Execute as false, which makes it give the cell back.
    return _enemySpawner->Spawn(cell, EnemyInitializationData(power, EnemyType::Basic), *prefab) != nullptr;
}

void SpawnThrowerMoveHandler::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Mechanics
