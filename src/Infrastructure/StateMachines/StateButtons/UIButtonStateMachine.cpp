/*
 * Gives the button and the toggle the same wiring: injection reaches Construct, which passes the
 * machine, the mapper and the node's name to the shared target object that a click later executes.
 */
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"

#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

void UIButtonStateMachine::Construct(GlobalStateMachine& stateMachine, const StateAssetMapper& mapper) {
    baseStateMachine.Construct(stateMachine, mapper, Node().Name());
}

void UIButtonStateMachine::InjectDependencies(Engine::Container& container) {
    // The cast presents this object as its base class, whose dependencies go in before those of
    // the derived class.
    container.Inject(static_cast<UIButton&>(*this));
    container.Inject(*this);
}

void UIToggleStateMachine::Construct(GlobalStateMachine& stateMachine, const StateAssetMapper& mapper) {
    baseStateMachine.Construct(stateMachine, mapper, Node().Name());
}

void UIToggleStateMachine::InjectDependencies(Engine::Container& container) {
    container.Inject(static_cast<UIToggle&>(*this));
    container.Inject(*this);
}

}  // namespace Infrastructure
