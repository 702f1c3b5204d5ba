/*
 * Binds GameplayTurnEvents under its interface, so units can ask for the phase-end event without
 * knowing the state machine.
 */
#include "Infrastructure/StateMachines/GameplayMachine/TurnLoopInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/StateMachines/GameplayMachine/GameplayTurnEvents.h"

namespace Infrastructure {

void TurnLoopInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<GameplayTurnEvents, Mechanics::IGameplayTurnEvents>();
}

}  // namespace Infrastructure
