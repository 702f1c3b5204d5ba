#pragma once
#include "Infrastructure/StateMachines/IExitableState.h"

namespace Infrastructure::StateMachines {

// A state entered without a payload.
class IState : public virtual IExitableState {
public:
    virtual void Enter() = 0;
};

}  // namespace Infrastructure::StateMachines
