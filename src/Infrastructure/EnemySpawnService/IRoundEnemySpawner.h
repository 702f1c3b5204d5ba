#pragma once
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"

namespace Infrastructure {

// The enemy phase's spawn pass: at most one new enemy per row, by the active level's curve and rules.
class IRoundEnemySpawner {
public:
    virtual ~IRoundEnemySpawner() = default;
    // Ends when the pass is over. A cancelled token stops the pass before its next enemy.
    virtual Engine::Task<> SpawnEnemiesForRoundAsync(int currentRound, Engine::CancellationToken token = {}) = 0;
};

}  // namespace Infrastructure
