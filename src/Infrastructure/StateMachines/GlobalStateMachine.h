#pragma once
#include "Infrastructure/StateMachines/BaseStateMachine.h"

namespace Infrastructure {

// The application's flow. Entering the current state again is ignored. Every change is logged
// ("[GlobalStateMachine] Entered MainState"), so a run can be followed from its log.
class GlobalStateMachine : public BaseStateMachine {
public:
    GlobalStateMachine();
};

}  // namespace Infrastructure
