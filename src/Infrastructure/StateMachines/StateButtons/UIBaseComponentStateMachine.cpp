/*
 * Checks a widget's target once, at injection, and acts on the result at each click. Construct
 * stores the machine and sets the validity flag; Execute reads both, so a click before Construct
 * does nothing.
 */
#include "Infrastructure/StateMachines/StateButtons/UIBaseComponentStateMachine.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

UIBaseComponentStateMachine& UIBaseComponentStateMachine::Construct(GlobalStateMachine& stateMachine, const StateAssetMapper& mapper,
                                                                    std::string_view name) {
    _stateMachine = &stateMachine;
    _isValid = true;
    // Previous mode has no name to check, so it stays valid whatever `state` holds.
    if (mode != ButtonStateMode::Enter) return *this;
    if (state.empty()) {
        Engine::Log::Error("{0} textAsset == null", name);
        _isValid = false;
    } else if (const StateInfo* info = mapper.Find(state); !info) {
        Engine::Log::Error("{0}: no global state is named \"{1}\"; the button changes nothing", name, state);
        _isValid = false;
    } else if (!info->IsPlain) {
        // A click has only a name to pass on, so a state expecting a payload is refused here.
        Engine::Log::Error("{0}: state \"{1}\" needs a payload; the button changes nothing", name, state);
        _isValid = false;
    }
    return *this;
}

void UIBaseComponentStateMachine::Execute() {
    if (!_stateMachine || !_isValid) return;
    if (mode == ButtonStateMode::Previous) {
        _stateMachine->EnterPrevious();
    } else {
        _stateMachine->Enter(std::string_view(state));
    }
}

}  // namespace Infrastructure
