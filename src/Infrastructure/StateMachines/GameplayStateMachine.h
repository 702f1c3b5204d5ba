#pragma once
#include "Infrastructure/StateMachines/BaseStateMachine.h"

namespace Infrastructure {

// The turn loop of a level. Entering the current state again exits and re-enters it.
class GameplayStateMachine : public BaseStateMachine {
public:
    bool CanReEnterCurrentState() const override { return true; }
};

}  // namespace Infrastructure
