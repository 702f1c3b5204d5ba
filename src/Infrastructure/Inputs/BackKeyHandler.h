#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

namespace Infrastructure {

// The platform's back key (Escape, the phone's back button) presses the back button of the
// current state's screen, as a tap on it would: a popup's close or resume, the level's pause. A
// screen without one (the main menu, the loading screen) ignores the key.
class BackKeyHandler final : public Engine::ITickable {
public:
    using Inject = Engine::Deps<GlobalStateMachine>;
    explicit BackKeyHandler(GlobalStateMachine& stateMachine) : _stateMachine(stateMachine) {}

    void Tick() override;
    // What one press of the back key does; false when it does nothing.
    bool HandleBack();

private:
    GlobalStateMachine& _stateMachine;
};

}  // namespace Infrastructure
