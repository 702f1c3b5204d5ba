/*
 * Connects the two state widgets to the global state machine. Injection calls Construct, which
 * first sets up the base widget and then the target that ClickHook executes.
 */
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"

#include "Engine/Container/Container.h"
#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

void UIButtonStateMachine::Construct(ISoundService& soundService, IHapticService& hapticService, GlobalStateMachine& stateMachine,
                                     const StateAssetMapper& mapper) {
    UIButton::Construct(soundService, hapticService);
    baseStateMachine.Construct(stateMachine, mapper, Node().Name());
}

void UIToggleStateMachine::Construct(IHapticService& hapticService, ISoundService& soundService, GlobalStateMachine& stateMachine,
                                     const StateAssetMapper& mapper) {
    // The toggle takes haptics before sound, the reverse of the button's order.
    UIToggle::Construct(hapticService, soundService);
    baseStateMachine.Construct(stateMachine, mapper, Node().Name());
}

// Overridden so that the container receives this class, whose Construct also takes the state
// machine and the mapper.
void UIButtonStateMachine::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void UIToggleStateMachine::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
