#pragma once
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/UnitActions/Movement/BasicMovementHandler.h"

#include <vector>

namespace Infrastructure {
class EnemyPrefabProvider;
class IActiveLevelTracker;
class IEnemySpawner;
class ISoundService;
class TurnsAccountant;
}  // namespace Infrastructure

namespace Mechanics {

class ProjectileLauncher;

// An enemy that never leaves its cell: once per enemy phase it throws a Basic enemy into a free
// cell of its row up to ThrowDistance columns ahead (never onto the player's columns). Freeze
// does not stop it.
class SpawnThrowerMoveHandler : public BasicMovementHandler {
public:
    // Authored.
    int ThrowDistance = 2;
    float DelayBeforeShot = 0.0f;
    Engine::Ref<Engine::SceneNode> ThrowOrigin;  // the thrower's own node when unset
    Infrastructure::SoundId SoundOnShot = Infrastructure::SoundId::Empty;

    // Also takes the board, like every movement handler.
    void Construct(GridField& gridField, Infrastructure::ISoundService& soundService, Infrastructure::IEnemySpawner& enemySpawner,
                   Infrastructure::EnemyPrefabProvider& prefabProvider, Infrastructure::IActiveLevelTracker& activeLevelTracker,
                   Infrastructure::TurnsAccountant& turnsAccountant);
    void InjectDependencies(Engine::Container& container) override;

    bool CanMove() override;
    Engine::Task<bool> Execute() override;
    // Free cells of its row at x-1 .. x-ThrowDistance, nearest first, never below column 1, that
    // are not buildable and empty.
    std::vector<GridCell*> FindCandidateTargets() const;

protected:
    void Awake() override;

private:
    // Spawns the thrown Basic enemy; false (logged) when it cannot.
    bool SpawnThrownEnemy(GridCell& cell);

    Engine::Ref<Engine::Component> _projectileLauncher;
    Infrastructure::ISoundService* _soundService = nullptr;
    Infrastructure::IEnemySpawner* _enemySpawner = nullptr;
    Engine::Ref<Infrastructure::EnemyPrefabProvider> _prefabProvider;
    Infrastructure::IActiveLevelTracker* _activeLevelTracker = nullptr;
    Infrastructure::TurnsAccountant* _turnsAccountant = nullptr;
};

}  // namespace Mechanics
