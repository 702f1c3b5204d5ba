#pragma once

namespace Infrastructure {

// The game-speed switch as the turn loop sees it: the chosen speed applies only while allowed.
class IGameSpeedSwitch {
public:
    virtual ~IGameSpeedSwitch() = default;
    // true: the chosen speed becomes the time scale at once; false: back to 1.
    virtual void SetCanApply(bool canApply) = 0;
};

}  // namespace Infrastructure
