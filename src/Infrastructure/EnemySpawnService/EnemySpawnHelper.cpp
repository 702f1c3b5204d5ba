/*
 * Leaves the power calculation to the spawn formulas, so every caller of this helper gets the same
 * rule.
 */
#include "Infrastructure/EnemySpawnService/EnemySpawnHelper.h"

#include "Infrastructure/LevelsService/SpawnFormulas.h"

namespace Infrastructure {

int EnemySpawnHelper::GetUnitPowerForCurrentRound(int currentRound, const EnemySpawnRule& rule) {
    return SpawnFormulas::UnitPowerForRound(currentRound, rule);
}

}  // namespace Infrastructure
