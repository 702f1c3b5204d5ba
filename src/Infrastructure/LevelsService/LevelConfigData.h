#pragma once
#include "Infrastructure/LevelsService/EnemySpawnRule.h"
#include "Infrastructure/LevelsService/GameEndConditionData.h"
#include "Infrastructure/Limits/LimitTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Infrastructure {

// One point of the spawn-rate curve: a turn of `Round` brings `Enemies` enemies.
struct SpawnRateKeyframeDTO {
    int Round = 0;
    int Enemies = 0;
};

// One per-level cap; 999 means unlimited.
struct LevelLimitEntry {
    LevelLimitType Type = LevelLimitType::ReviveAttempts;
    int Limit = 0;
};

// One level, read-only while the game runs. Authored under the field names levelId,
// spawnRatePoints, spawnRules, victoryConditions, defeatConditions and limits.
struct LevelConfigData {
    std::string LevelId;  // also the name shown in the level popup
    std::vector<SpawnRateKeyframeDTO> SpawnRatePoints;
    std::vector<EnemySpawnRule> SpawnRules;
    // Absent on a level made in code; authored levels carry both lists, possibly empty.
    std::optional<std::vector<GameEndConditionData>> VictoryConditions;
    std::optional<std::vector<GameEndConditionData>> DefeatConditions;
    std::vector<LevelLimitEntry> Limits;

    // The limits keyed by type. A level names each type once; should one repeat, the first counts.
    std::map<LevelLimitType, int> SerializedLimitsForJson() const;
};

// Levels are shared, never copied: the catalogue, the tracker and the states hold the same
// object, so "is this the first level" is a pointer comparison. Empty means no level.
using LevelConfigPtr = std::shared_ptr<const LevelConfigData>;

}  // namespace Infrastructure
