/*
 * Looks the gameplay state up on each call, so the answer follows the machine's table. A
 * subscriber given the fallback event is not moved over later.
 */
#include "Infrastructure/StateMachines/GameplayMachine/GameplayTurnEvents.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"

namespace Infrastructure {

Engine::Event<>& GameplayTurnEvents::OnAITurnFinished() {
    if (GameplayState* state = _globalStateMachine.GetState<GameplayState>()) return state->OnAITurnFinished();
    Engine::Log::Warning("[GameplayTurnEvents] No gameplay state: the phase-end event is never raised");
    return _unregistered;
}

}  // namespace Infrastructure
