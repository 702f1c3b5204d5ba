#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Mechanics/GridObjects/IGameplayTurnEvents.h"

namespace Infrastructure {

// The gameplay state's phase events for units, found in the global machine when asked (the state
// is made by the state factory, not bound in the container).
class GameplayTurnEvents final : public Mechanics::IGameplayTurnEvents {
public:
    using Inject = Engine::Deps<GlobalStateMachine>;
    explicit GameplayTurnEvents(GlobalStateMachine& globalStateMachine) : _globalStateMachine(globalStateMachine) {}

    Engine::Event<>& OnAITurnFinished() override;

private:
    GlobalStateMachine& _globalStateMachine;
    // Stands in while no gameplay state is registered; never raised.
    Engine::EventSource<> _unregistered;
};

}  // namespace Infrastructure
