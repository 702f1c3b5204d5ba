#pragma once
#include "Infrastructure/EnemySpawnService/IRoundEnemySpawner.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"

namespace Mechanics {
class GridField;
}

namespace Infrastructure {

class EnemyPrefabProvider;
class IActiveLevelTracker;
class IEnemySpawner;

// One spawn pass per enemy phase over the active level's spawn-rate curve and spawn rules.
class RoundEnemySpawner final : public IRoundEnemySpawner {
public:
    void Construct(Mechanics::GridField& gridField, IActiveLevelTracker& activeLevelTracker, EnemyPrefabProvider& enemyPrefabProvider,
                   IEnemySpawner& enemySpawner);

    // Visits the rows in a shuffled order and spawns into at most the rounded rate of them, one
    // enemy per frame. Without an active level nothing spawns (logged).
    Engine::Task<> SpawnEnemiesForRoundAsync(int currentRound, Engine::CancellationToken token = {}) override;

    // The active level's spawn-rate curve at `round`; 0 without a level.
    float EvaluateSpawnRate(float round) const;
    // A weighted draw among the active level's rules allowed in `round`; nullptr when none is.
    const EnemySpawnRule* GetRandomSpawnRuleForRound(int round) const;

    // The same over a given level.
    static float EvaluateSpawnRate(const LevelConfigData& level, float round);
    static const EnemySpawnRule* GetRandomSpawnRuleForRound(const LevelConfigData& level, int round);

private:
    // Says once per level when its curve points are out of round order.
    void WarnIfUnsorted(const LevelConfigPtr& level);

    Mechanics::GridField* _gridField = nullptr;
    IActiveLevelTracker* _activeLevelTracker = nullptr;
    EnemyPrefabProvider* _enemyPrefabProvider = nullptr;
    IEnemySpawner* _enemySpawner = nullptr;
    std::weak_ptr<const LevelConfigData> _checkedLevel;
};

}  // namespace Infrastructure
