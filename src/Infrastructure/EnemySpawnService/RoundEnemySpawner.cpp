/*
 * Runs the enemy phase's spawn pass as a coroutine. The round gives a rate from the level's curve,
 * the rate gives a cap on new enemies, and the rows are then tried in random order until the cap
 * is met or the rows run out. For each row a rule is drawn by weight, and that rule decides the
 * prefab, the distance range of the cell and the growth of the power. Construct must have run
 * before the pass, or it only logs an error.
 */
#include "Infrastructure/EnemySpawnService/RoundEnemySpawner.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/EnemySpawnService/EnemySpawnHelper.h"
#include "Infrastructure/EnemySpawnService/IEnemySpawner.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/SpawnFormulas.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"
#include "Toolkit/Extensions/Collections/RandomCollectionsExtensions.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace Infrastructure {

void RoundEnemySpawner::Construct(Mechanics::GridField& gridField, IActiveLevelTracker& activeLevelTracker,
                                  EnemyPrefabProvider& enemyPrefabProvider, IEnemySpawner& enemySpawner) {
    _gridField = &gridField;
    _activeLevelTracker = &activeLevelTracker;
    _enemyPrefabProvider = &enemyPrefabProvider;
    _enemySpawner = &enemySpawner;
}

Engine::Task<> RoundEnemySpawner::SpawnEnemiesForRoundAsync(int currentRound, Engine::CancellationToken token) {
    if (!_gridField || !_activeLevelTracker || !_enemyPrefabProvider || !_enemySpawner) {
        Engine::Log::Error("[RoundEnemySpawner] Not injected: nothing spawns");
        co_return;
    }
    // Held for the whole pass: the tracker may move on to another level meanwhile.
    const LevelConfigPtr level = _activeLevelTracker->CurrentLevel();
    if (!level) {
        Engine::Log::Warning("[RoundEnemySpawner] No active level: nothing spawns in round {0}", currentRound);
        co_return;
    }
    WarnIfUnsorted(level);

    const int rows = _gridField->Rows();
    const float rate = EvaluateSpawnRate(*level, static_cast<float>(currentRound));
    const int maxEnemies = SpawnFormulas::MaxEnemiesForRate(rate, rows);
    if (rows <= 0) co_return;

    // Each row index appears once, which is what limits the pass to one enemy per row. The shuffle
    // keeps a low cap from favouring the first rows.
    std::vector<int> rowOrder(static_cast<std::size_t>(rows));
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    Toolkit::Shuffle(rowOrder);

    int spawned = 0;
    for (const int row : rowOrder) {
        // Tested before each row, so a cap of zero spawns nothing and a cancellation is noticed
        // before another enemy is made.
        if (spawned >= maxEnemies || token.IsCancellationRequested()) co_return;
        const EnemySpawnRule* rule = GetRandomSpawnRuleForRound(*level, currentRound);
        if (!rule) continue;

        Engine::Prefab unitTemplate;
        // A row skipped here, or for want of a free cell below, does not count towards the cap, so
        // a later row can still take its place.
        if (!_enemyPrefabProvider->TryGetPrefab(rule->EnemyType, unitTemplate) || !unitTemplate) {
            Engine::Log::Warning("[RoundEnemySpawner] Prefab of type {0} couldn't be found!", rule->ToString());
            continue;
        }
        Mechanics::GridCell* cell = _gridField->GetRandomSpawnCell(row, {rule->MinSpawnDistance, rule->MaxSpawnDistance});
        if (!cell || !cell->IsEmpty()) continue;

        const int power = EnemySpawnHelper::GetUnitPowerForCurrentRound(currentRound, *rule);
        _enemySpawner->Spawn(*cell, Mechanics::EnemyInitializationData(power, rule->EnemyType), *unitTemplate);
        ++spawned;
        // One new enemy per frame.
        auto nextFrame = Engine::NextFrame(token);  // built apart: no temporaries inside a co_await
        co_await nextFrame;
    }
}

// Reads the tracker's level at the time of the call, whereas a running pass stays with the level
// it started with.
float RoundEnemySpawner::EvaluateSpawnRate(float round) const {
    const LevelConfigPtr level = _activeLevelTracker ? _activeLevelTracker->CurrentLevel() : nullptr;
    return level ? EvaluateSpawnRate(*level, round) : 0.0f;
}

const EnemySpawnRule* RoundEnemySpawner::GetRandomSpawnRuleForRound(int round) const {
    const LevelConfigPtr level = _activeLevelTracker ? _activeLevelTracker->CurrentLevel() : nullptr;
    return level ? GetRandomSpawnRuleForRound(*level, round) : nullptr;
}

float RoundEnemySpawner::EvaluateSpawnRate(const LevelConfigData& level, float round) {
    return SpawnFormulas::EvaluateSpawnRate(level.SpawnRatePoints, round);
}

// Gathers the rules whose inclusive round range contains the round, then picks one by walking the
// running sum of their weights. The result points into the level's own rule list, so it must not
// be used after the level data is gone.
const EnemySpawnRule* RoundEnemySpawner::GetRandomSpawnRuleForRound(const LevelConfigData& level, int round) {
    // Small: a level has a handful of rules; kept on the stack of the call.
    std::vector<const EnemySpawnRule*> allowed;
    float total = 0.0f;
    for (const EnemySpawnRule& rule : level.SpawnRules) {
        if (rule.MinRound <= round && round <= rule.MaxRound) {
            allowed.push_back(&rule);
            total += rule.SpawnWeight;
        }
    }
    if (allowed.empty()) return nullptr;

    // Stays 0 when the weights sum to zero. If every allowed weight is zero, the first allowed
    // rule is then returned.
    float x = 0.0f;
    if (std::isfinite(total) && total > 0.0f) {
        x = Engine::Random::Range(0.0f, total);
    } else if (total != 0.0f) {
        // Negative or not-a-number weights: no meaningful draw, so the first allowed rule it is.
        Engine::Log::Warning("[RoundEnemySpawner] Spawn weights of level {0} sum to {1} in round {2}", level.LevelId, total, round);
    }
    // With weights 1 and 3 the total is 4. A draw of 0.5 stops at the first rule, while 2.5 passes
    // the first sum of 1 and stops at the second rule, whose sum is 4.
    float running = 0.0f;
    for (const EnemySpawnRule* rule : allowed) {
        running += rule->SpawnWeight;
        if (x <= running) return rule;
    }
    return allowed.back();
}

void RoundEnemySpawner::WarnIfUnsorted(const LevelConfigPtr& level) {
    // The weak pointer remembers the last level checked without keeping it alive. The level is
    // recorded before the scan, so a well-ordered level is not scanned again each round either.
    if (_checkedLevel.lock() == level) return;
    _checkedLevel = level;
    const auto& points = level->SpawnRatePoints;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Equal neighbouring rounds pass. Rounds 1, 5, 3 warn at the third point, and one warning
        // is enough for the level.
        if (points[i].Round < points[i - 1].Round) {
            Engine::Log::Warning("[RoundEnemySpawner] Spawn-rate points of level {0} are not in round order; they are read as listed",
                                 level->LevelId);
            return;
        }
    }
}

}  // namespace Infrastructure
