#include "Infrastructure/UI/UIButton.h"

#include "Engine/UI/CanvasGroup.h"

namespace Infrastructure {

void UIButton::Construct(ISoundService& soundService, IHapticService& hapticService) {
    _soundService = &soundService;
    _hapticService = &hapticService;
}

void UIButton::Start() {
    if (Engine::Button* engineButton = button.Get()) {
        engineButton->OnClick.Add(this, &UIButton::Click);
        _listening = true;
    }
    StartHook();
}

void UIButton::OnDestroy() {
    if (Engine::Button* engineButton = button.Get(); engineButton && _listening) engineButton->OnClick.Remove(this, &UIButton::Click);
    _listening = false;
    OnDestroyHook();
}

void UIButton::Click() {
    if (_hapticService) _hapticService->Play(HapticKind::MediumImpact);
    if (_soundService) _soundService->Play(soundOnClick);
    OnClick.Raise();
    if (_onClick) {
        // A copy: the callback may replace itself while it runs.
        auto onClick = _onClick;
        onClick();
    }
    ClickHook();
}

void UIButton::SetInteractable(bool isInteractable) {
    Engine::Button* engineButton = button.Get();
    if (!engineButton) return;
    engineButton->SetInteractable(isInteractable);
    // A button that takes no presses reads as such when its template gave it a group to fade.
    if (auto* group = engineButton->Node().GetComponent<Engine::CanvasGroup>()) group->Alpha = isInteractable ? 1.0f : DisabledAlpha;
}

void UIButton::SetEnabled(bool isEnabled) {
    if (Engine::Button* engineButton = button.Get()) engineButton->Engine::Component::SetEnabled(isEnabled);
}

}  // namespace Infrastructure
