#pragma once
#include "Infrastructure/LevelsService/LevelConfigData.h"

namespace Infrastructure {

// The two ways out of a launch, into the game flow's states.
class ILevelLaunchRoute {
public:
    virtual ~ILevelLaunchRoute() = default;
    virtual void EnterLevelPreparation(const LevelConfigPtr& level) = 0;
    virtual void EnterMoreHearts() = 0;
};

}  // namespace Infrastructure
