#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <memory>
#include <utility>

namespace Infrastructure {

// One level outside the catalogue (level start buttons, the endless-mode difficulties).
// Authored as {"levelData": {...}}.
class SingleLevelConfig {
public:
    SingleLevelConfig() : _levelData(std::make_shared<LevelConfigData>()) {}
    explicit SingleLevelConfig(LevelConfigPtr levelData) : _levelData(std::move(levelData)) {}

    const LevelConfigPtr& LevelData() const { return _levelData; }

private:
    LevelConfigPtr _levelData;
};

}  // namespace Infrastructure
