/*
 * Ties an engine toggle to the game's feedback. Start subscribes ValueChange and OnDestroy undoes
 * it, with _listening recording whether there is anything to undo. User changes and SetToggle go
 * through ValueChange, while SetToggleWithoutNotify only redraws.
 */
#include "Infrastructure/UI/UIToggle.h"

namespace Infrastructure {

void UIToggle::Construct(IHapticService& hapticService, ISoundService& soundService) {
    _hapticService = &hapticService;
    _soundService = &soundService;
}

void UIToggle::Start() {
    if (Engine::Toggle* engineToggle = toggle.Get()) {
        engineToggle->OnValueChanged.Add(this, &UIToggle::ValueChange);
        _listening = true;
    }
    StartHook();
}

void UIToggle::OnDestroy() {
    if (Engine::Toggle* engineToggle = toggle.Get(); engineToggle && _listening)
        engineToggle->OnValueChanged.Remove(this, &UIToggle::ValueChange);
    _listening = false;
    OnDestroyHook();
}

void UIToggle::ValueChange(bool isOn) {
    // Drawn first, so listeners and the callback already find the new picture.
    ShowValue(isOn);
    if (_soundService) _soundService->Play(SoundId::Click);
    if (isOn) OnSelect.Raise();
    if (_onSetState) {
        // A copy, since the callback may call SetStateCallback and replace itself while it runs.
        auto onSetState = _onSetState;
        onSetState(isOn);
    }
    OnSelectThis.Raise(this);
    OnSetState.Raise(isOn);
    if (_hapticService) _hapticService->Play(HapticKind::LightImpact);
    ClickHook();
    if (_soundService) _soundService->Play(SoundId::Click);
}

void UIToggle::SetToggle(bool isOn) {
    if (Engine::Toggle* engineToggle = toggle.Get()) engineToggle->SetIsOn(isOn);
    ValueChange(isOn);
}

void UIToggle::SetToggleWithoutNotify(bool isOn) {
    if (Engine::Toggle* engineToggle = toggle.Get()) engineToggle->SetIsOnWithoutNotify(isOn);
    // The silent set does not reach ValueChange, so the picture has to be updated here.
    ShowValue(isOn);
}

void UIToggle::SetEnable(bool state) {
    if (Engine::Toggle* engineToggle = toggle.Get()) engineToggle->SetEnabled(state);
}

}  // namespace Infrastructure
