#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <functional>

namespace Infrastructure {

// The game's button: every press gives the same feedback, in this order: a haptic pulse, the
// click sound, OnClick, the one replaceable callback, then ClickHook for derived buttons.
class UIButton : public Engine::Component {
public:
    // How faded a button that takes no presses is drawn (when its template gives it a group).
    static constexpr float DisabledAlpha = 0.45f;

    // Set by the template.
    Engine::Ref<Engine::Button> button;
    SoundId soundOnClick = SoundId::Click;

    Engine::Event<> OnClick;

    void Construct(ISoundService& soundService, IHapticService& hapticService);
    // Derived buttons with services of their own call this first, then inject themselves.
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void Click();
    // The whole click sequence from code, also on a button that takes no presses.
    void ManualClick() { Click(); }
    // Replaces the callback; an empty one removes it.
    void SetClickCallback(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void SetInteractable(bool isInteractable);
    // Enables or disables the engine button (not this component).
    void SetEnabled(bool isEnabled);
    // No sound from now on; the pulse, events and callback stay.
    void MuteButton() { _soundService = nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void StartHook() {}
    virtual void OnDestroyHook() {}
    virtual void OnValidateHook() {}
    virtual void ClickHook() {}

    ISoundService* _soundService = nullptr;
    IHapticService* _hapticService = nullptr;

private:
    std::function<void()> _onClick;
    bool _listening = false;
};

}  // namespace Infrastructure
