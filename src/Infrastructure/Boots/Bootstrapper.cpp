/*
 * Fills the two state machines with their states during injection and starts the game from Start.
 * Construct has to run first, since Start uses the pointers it stores.
 */
#include "Infrastructure/Boots/Bootstrapper.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void Bootstrapper::Construct(GlobalStateMachine& stateMachine, GameplayStateMachine& gameplayStateMachine, Engine::Container& container,
                             BootstrapGameRulesApplier& gameRulesApplier) {
    StateFactory factory(container);
    _gameRulesApplier = &gameRulesApplier;
    _globalStateMachine = &stateMachine;
    _globalStateMachine->SetStates(GlobalStateTypes::Create(factory));
    // Closing a menu popup returns along the player's way, which starts at the main menu.
    stateMachine.SetReturnRoots({typeid(MainState)});
    _gameplayStateMachine = &gameplayStateMachine;
    _gameplayStateMachine->SetStates(GameplayStateTypes::Create(factory));
}

void Bootstrapper::Start() {
    // Construct sets all the pointers together, so testing this one covers the others.
    if (!_globalStateMachine) {
        Engine::Log::Error("[Bootstrapper] Not injected: the game cannot start");
        return;
    }
    // The daily caps are in place before the first state runs.
    _gameRulesApplier->Apply();
    _globalStateMachine->Enter(GlobalStates().front());
}

}  // namespace Infrastructure
