#pragma once

namespace Infrastructure {

// The contract of every state. Derived contracts inherit it virtually, so a state that is both
// an IState and an IPayloadState has one Exit().
class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
    // Whether entering this state leaves the level in play behind for good (the menu, an end
    // screen, a restart, a new level): the level's phases, boosters and tutorial steps stop.
    virtual bool EndsLevelRun() const { return false; }
};

}  // namespace Infrastructure
