#pragma once
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/IState.h"

namespace Infrastructure {

// A state of an offer popup, which tells when it is done.
class IOfferState : public virtual IState {
public:
    virtual Engine::Event<>& OnComplete() = 0;
};

}  // namespace Infrastructure
