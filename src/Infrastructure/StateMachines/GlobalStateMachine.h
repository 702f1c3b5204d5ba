#pragma once
#include "Infrastructure/StateMachines/BaseStateMachine.h"

namespace Infrastructure {

// The application's flow. Entering the current state again is ignored.
class GlobalStateMachine : public BaseStateMachine {};

}  // namespace Infrastructure
