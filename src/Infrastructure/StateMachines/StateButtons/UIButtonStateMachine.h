#pragma once
#include "Infrastructure/StateMachines/StateButtons/UIBaseComponentStateMachine.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIToggle.h"

namespace Infrastructure {

// A button that enters its target global state (or the previous one) after the usual click feedback.
class UIButtonStateMachine : public UIButton {
public:
    // Set by the template.
    UIBaseComponentStateMachine baseStateMachine;

    // Also takes the button's own services.
    void Construct(ISoundService& soundService, IHapticService& hapticService, GlobalStateMachine& stateMachine,
                   const StateAssetMapper& mapper);
    void InjectDependencies(Engine::Container& container) override;

protected:
    void ClickHook() override { baseStateMachine.Execute(); }
};

// A toggle that does the same on every change of value, on and off alike.
class UIToggleStateMachine : public UIToggle {
public:
    // Set by the template.
    UIBaseComponentStateMachine baseStateMachine;

    // Also takes the toggle's own services.
    void Construct(IHapticService& hapticService, ISoundService& soundService, GlobalStateMachine& stateMachine,
                   const StateAssetMapper& mapper);
    void InjectDependencies(Engine::Container& container) override;

protected:
    void ClickHook() override { baseStateMachine.Execute(); }
};

}  // namespace Infrastructure
