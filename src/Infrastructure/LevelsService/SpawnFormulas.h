#pragma once
#include "Infrastructure/LevelsService/EnemySpawnRule.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <vector>

namespace Infrastructure {

// The arithmetic that turns a level's data into a turn's spawns, all in 32-bit floats.
class SpawnFormulas {
public:
    SpawnFormulas() = delete;

    // The spawn-rate curve at `round`, over the points in list order (meant to ascend in round,
    // not sorted here): 0 without points; the first point's value up to its round; straight lines
    // between neighbours (the first pair that holds `round` wins; equal rounds give the left
    // value); the last point's value past the end. Not rounded.
    static float EvaluateSpawnRate(const std::vector<SpawnRateKeyframeDTO>& points, float round);

    // How many enemies a rate allows this turn: rounded half to even (2.5 gives 2, 3.5 gives 4),
    // then held to 0 .. rows. A rate that is not a number allows none.
    static int MaxEnemiesForRate(float rate, int rows);

    // (powerGrowthMultiplier x defaultPower) x max(1, round) + defaultPower, rounded half to even,
    // held to 1 .. the largest int (a unit's power is its hit points). Not a number: the rule's
    // own power (at least 1), logged.
    static int UnitPowerForRound(int currentRound, const EnemySpawnRule& rule);

    // The power of the strongest enemy the level's rules may spawn in `round`; 0 when none may.
    static int StrongestEnemyPower(const LevelConfigData& level, int round);
    // Whether a round brings stronger enemies than the round before it.
    static bool EnemiesGrowStronger(const LevelConfigData& level, int round);
};

}  // namespace Infrastructure
