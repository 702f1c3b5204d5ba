#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

namespace Infrastructure {

// Starts a level once a heart could be spent (none is spent here); without one the more-hearts
// popup opens instead.
class ILevelLauncher {
public:
    virtual ~ILevelLauncher() = default;
    // The catalogue's level at the zero-based index.
    virtual void TryStartLevel(int levelInConfigIndex) = 0;
    virtual void TryStartLevel(const LevelConfigPtr& levelData) = 0;
};

}  // namespace Infrastructure
