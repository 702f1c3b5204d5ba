#pragma once
#include "Infrastructure/Boosters/BoosterType.h"

#include <vector>

namespace Mechanics {
class GridField;
}

namespace Infrastructure {

class UIBoosterButton;

// Starts the booster of a kind on the level's board and wires the booster buttons per level.
class IBoosterLauncher {
public:
    virtual ~IBoosterLauncher() = default;
    virtual void Init(Mechanics::GridField& gridField, const std::vector<UIBoosterButton*>& buttonBoosters, int currentRound) = 0;
    // True when the booster started; a launch that cannot start is logged and returns false.
    virtual bool LaunchBooster(BoosterType boosterType) = 0;
    virtual bool CheckBlockBooster(BoosterType boosterType) = 0;
};

}  // namespace Infrastructure
