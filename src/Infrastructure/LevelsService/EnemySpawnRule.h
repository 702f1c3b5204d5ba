#pragma once
#include "Mechanics/GridObjects/EnemyType.h"

#include <string>
#include <string_view>

namespace Infrastructure {

// One spawn rule of a level: which kind, in which rounds, how strong, how likely, and where.
// Authored under the field names enemyType, minRound, maxRound, defaultPower,
// powerGrowthMultiplier, spawnWeight, minSpawnDistance and maxSpawnDistance.
struct EnemySpawnRule {
    Mechanics::EnemyType EnemyType = Mechanics::EnemyType::Basic;
    int MinRound = 1;    // first round it may be chosen in, inclusive
    int MaxRound = 999;  // last round, inclusive
    int DefaultPower = 1;
    float PowerGrowthMultiplier = 1.0f;
    float SpawnWeight = 1.0f;  // relative likelihood among the rules allowed in a round
    int MinSpawnDistance = 5;  // the spawn columns run from MinSpawnDistance + 1 ...
    int MaxSpawnDistance = 5;  // ... to the larger of that and MaxSpawnDistance + 1

    // The member name of the enemy type ("Tank").
    std::string ToString() const;
    // A rule with the code defaults and the type named exactly (case matters); a name of no
    // member is the caller's error and throws std::invalid_argument.
    static EnemySpawnRule FromString(std::string_view str);
};

}  // namespace Infrastructure
