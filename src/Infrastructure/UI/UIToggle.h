#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <functional>

namespace Infrastructure {

// The game's toggle: each change of value plays the click sound, raises the events, calls the one
// replaceable callback, pulses, runs ClickHook and plays the click again (see ValueChange).
class UIToggle : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Toggle> toggle;

    Engine::EventSource<> OnSelect;  // switched on only
    Engine::EventSource<bool> OnSetState;
    Engine::EventSource<UIToggle*> OnSelectThis;

    void Construct(IHapticService& hapticService, ISoundService& soundService);
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    virtual void ValueChange(bool isOn);
    void SetStateCallback(std::function<void(bool)> onSetState) { _onSetState = std::move(onSetState); }
    // Sets the engine toggle (which reports a change, running ValueChange), then runs
    // ValueChange itself: twice when the value changes, once when it was already so.
    void SetToggle(bool isOn);
    // Shows the value without any feedback, event or callback: a screen showing a stored setting.
    void SetToggleWithoutNotify(bool isOn);
    // Enables or disables the engine toggle (not this component).
    void SetEnable(bool state);

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void StartHook() {}
    virtual void OnDestroyHook() {}
    virtual void ClickHook() {}
    // Draws the value (on every change, and when set without notice).
    virtual void ShowValue(bool isOn) {}

    IHapticService* _hapticService = nullptr;
    ISoundService* _soundService = nullptr;

private:
    std::function<void(bool)> _onSetState;
    bool _listening = false;
};

}  // namespace Infrastructure
