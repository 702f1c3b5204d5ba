#pragma once
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/StateAssetMapper.h"

#include <string>
#include <string_view>

namespace Infrastructure {

enum class ButtonStateMode { Enter = 0, Previous = 1 };

// The target of a state widget: enter the global state named `state`, or return to the previous
// one. The target is checked when the widget is injected (its screen is built): an empty or
// unknown name, or a state that needs a payload, is logged then and the widget changes nothing.
class UIBaseComponentStateMachine {
public:
    // Set by the template.
    ButtonStateMode mode = ButtonStateMode::Enter;
    std::string state;  // the target's declared name, e.g. "RestartState"

    // `name` is the widget's node name, for the log line.
    UIBaseComponentStateMachine& Construct(GlobalStateMachine& stateMachine, const StateAssetMapper& mapper, std::string_view name);
    void Execute();

    // Whether a click will change the state (after Construct).
    bool IsValid() const { return _isValid; }
    // The target as shown on the design side: `state`, or "CloseButton" without one.
    std::string_view CurrentState() const { return state.empty() ? std::string_view("CloseButton") : std::string_view(state); }

private:
    GlobalStateMachine* _stateMachine = nullptr;
    bool _isValid = false;
};

}  // namespace Infrastructure
