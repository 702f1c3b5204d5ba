/*
 * Tints a whole set of graphics together as the button changes state. The overridden events let
 * the base button update its state first, then Follow compares it with the last one shown and
 * starts a transition if they differ. GetGraphics supplies the targets and _fades holds the
 * running tweens, so a new transition can replace the old.
 */
#include "Toolkit/Components/MultiTargets/MultiImageButton.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"

namespace Toolkit {

bool MultiImageButton::GetGraphics() {
    // The component is looked up until found and then kept, but the list of graphics is rebuilt on
    // each call, so a changed set of targets is picked up at the next transition.
    if (!_targetGraphics) _targetGraphics = Engine::Ref<MultiImageTargetGraphics>(Node().GetComponent<MultiImageTargetGraphics>());
    _graphics.clear();
    if (MultiImageTargetGraphics* targets = _targetGraphics.Get())
        for (Engine::Graphic* graphic : targets->GetTargetGraphics()) _graphics.emplace_back(graphic);
    return !_graphics.empty();
}

void MultiImageButton::DoStateTransition(Engine::SelectionState state, bool instant) {
    // Recorded before the early return, so a button without graphics doesn't repeat the transition
    // in each Update.
    _lastState = state;
    if (!GetGraphics()) return;
    Engine::Rgba color = Engine::Rgba::White;
    switch (state) {
        case Engine::SelectionState::Normal: color = Colors.Normal; break;
        case Engine::SelectionState::Highlighted: color = Colors.Highlighted; break;
        case Engine::SelectionState::Pressed: color = Colors.Pressed; break;
        case Engine::SelectionState::Disabled: color = Colors.Disabled; break;
    }
    // Old fades must go first, even for an instant change; otherwise they would keep writing their
    // own tint over the new one.
    for (Engine::Tween& fade : _fades) fade.Kill();
    _fades.clear();
    for (const Engine::Ref<Engine::Graphic>& target : _graphics) {
        Engine::Graphic* graphic = target.Get();
        if (instant || Colors.FadeDuration <= 0.0f) {
            graphic->SetTint(color);
            continue;
        }
        // Starts from the tint the graphic has now, so a fade cut short goes on from there without
        // a jump. The closures hold a plain pointer, so the tween must not outlive the graphic it
        // is linked to.
        Engine::Tween fade =
            Engine::Tweens::To([graphic] { return graphic->Tint(); }, [graphic](const Engine::Rgba& tint) { graphic->SetTint(tint); },
                               color, Colors.FadeDuration);
        fade.SetEase(Engine::Ease::Linear).SetUpdate(true).SetTarget(graphic).SetLink(*graphic);
        _fades.push_back(fade);
    }
}

// Follows the state the base works out, as soon as it changes.
void MultiImageButton::Follow() {
    const Engine::SelectionState state = CurrentState();
    if (state != _lastState) DoStateTransition(state, false);
}

void MultiImageButton::OnEnable() {
    Button::OnEnable();
    // Applied without comparing to _lastState, so the tint matches the state from the moment of
    // enabling, with no fade.
    DoStateTransition(CurrentState(), true);
}

void MultiImageButton::Update() {
    Button::Update();
    // Catches state changes that come without a pointer event.
    Follow();
}

void MultiImageButton::OnPointerDown(const Engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    Follow();
}

void MultiImageButton::OnPointerUp(const Engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    Follow();
}

void MultiImageButton::OnPointerEnter(const Engine::PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    Follow();
}

void MultiImageButton::OnPointerExit(const Engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    Follow();
}

}  // namespace Toolkit
