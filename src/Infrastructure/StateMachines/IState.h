#pragma once
#include "Infrastructure/StateMachines/IExitableState.h"

namespace Infrastructure {

// A state entered without a payload.
class IState : public virtual IExitableState {
public:
    virtual void Enter() = 0;
};

}  // namespace Infrastructure
