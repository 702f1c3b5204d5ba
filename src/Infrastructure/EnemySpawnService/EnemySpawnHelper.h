#pragma once
#include "Infrastructure/LevelsService/EnemySpawnRule.h"

namespace Infrastructure {

// The power of a newly spawned enemy, shared by every spawner.
class EnemySpawnHelper {
public:
    EnemySpawnHelper() = delete;

    // (powerGrowthMultiplier x defaultPower) x max(1, round) + defaultPower, rounded half to even;
    // held to the range of a unit's power, never through a cast of an out-of-range value.
    static int GetUnitPowerForCurrentRound(int currentRound, const EnemySpawnRule& rule);
};

}  // namespace Infrastructure
