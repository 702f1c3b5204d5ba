#pragma once
#include "Engine/Data/EnumTable.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/LevelsService/SingleLevelConfig.h"

#include <memory>
#include <vector>

namespace Infrastructure {

enum class DifficultyLevel {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    Extreme = 3,
};

const Engine::EnumTable<DifficultyLevel>& DifficultyLevelNames();

// One row of the endless-mode difficulty popup: a label, the level it starts and the popup's
// toggle that selects it (set by the popup when it builds its toggles).
struct DifficultyAndConfigPair {
    Infrastructure::DifficultyLevel DifficultyLevel = Infrastructure::DifficultyLevel::Easy;
    std::shared_ptr<const SingleLevelConfig> LevelConfig;
    Engine::Ref<Engine::Toggle> Toggle;
};

// The popup's rows in list order, authored in Levels/EndlessDifficulties.json:
//   {"difficultyLevels": [{"difficultyLevel": "Easy", "levelConfig": "Endless_Easy.json"}, ...]}
struct EndlessDifficultiesConfig {
    std::vector<DifficultyAndConfigPair> DifficultyLevels;
};

}  // namespace Infrastructure
