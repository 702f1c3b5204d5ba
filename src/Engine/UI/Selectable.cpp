/*
 * Reduces hover, press and interactability to one state and shows it as a tint on the target
 * graphic. Pointer handlers change the flags and call RefreshTint, which sets the colour at once
 * or starts a fade. Update calls it again each frame, then advances the fade.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

#include <algorithm>

namespace Engine {

namespace {
// Without a current Runtime a fade stands still.
float UnscaledDelta() { return Runtime::HasCurrent() ? Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f; }
}  // namespace

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    // A press doesn't survive this, so turning the flag back on can't show Pressed until a new
    // press.
    if (!interactable) _pressed = false;
    if (IsActiveAndEnabled()) RefreshTint(false);
}

bool Selectable::IsInteractable() const { return _interactable && Enabled() && CanvasGroup::AllowsInteraction(Node()); }

SelectionState Selectable::CurrentState() const {
    // The order is the priority: Disabled hides a press, and a press hides hovering. A press
    // dragged off the widget shows Normal, since IsPressed needs the hover too.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    RefreshTint(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    RefreshTint(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Recorded even when not interactable, so a widget that becomes usable under the pointer is
    // highlighted.
    _hovered = true;
    RefreshTint(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _hovered = false;
    RefreshTint(false);
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
    _pressed = false;
    _hovered = false;
    // A disabled widget keeps no pressed look.
    if (Graphic* g = TargetGraphic.Get(); g && Transition == SelectableTransition::ColorTint) g->SetTint(StateTint(SelectionState::Normal));
    _shownState = SelectionState::Normal;
    _fading = false;
}

Rgba Selectable::StateTint(SelectionState state) const {
    Rgba c = Colors.Normal;
    switch (state) {
        case SelectionState::Normal: c = Colors.Normal; break;
        case SelectionState::Highlighted: c = Colors.Highlighted; break;
        case SelectionState::Pressed: c = Colors.Pressed; break;
        case SelectionState::Disabled: c = Colors.Disabled; break;
    }
    const float m = Colors.ColorMultiplier;
    // The multiplier scales alpha as well: with 2, the default disabled alpha of 0.5 becomes 1.
    // Results are capped at 1.
    return {std::min(1.0f, c.R * m), std::min(1.0f, c.G * m), std::min(1.0f, c.B * m), std::min(1.0f, c.A * m)};
}

void Selectable::RefreshTint(bool instant) {
    Graphic* g = TargetGraphic.Get();
    const SelectionState state = CurrentState();
    if (!g || Transition != SelectableTransition::ColorTint) {
        _shownState = state;
        return;
    }
    const Rgba target = StateTint(state);
    // Lets the per-frame calls pass while the fade already heads for this colour or has arrived;
    // otherwise it would restart each frame. Comparing colours too lets an edit to Colors take
    // effect within the same state.
    if (!instant && state == _shownState && (_fading ? _tintTo == target : g->Tint() == target)) return;
    _shownState = state;
    _tintTo = target;
    if (instant || Colors.FadeDuration <= 0.0f) {
        g->SetTint(_tintTo);
        _fading = false;
        return;
    }
    // Starts from the colour on screen, so a state change in the middle of a fade causes no jump.
    _tintFrom = g->Tint();
    _fadeTime = 0.0f;
    _fading = true;
}

void Selectable::Update() {
    // Canvas groups, colours and the target may change without telling the widget.
    RefreshTint(false);
    if (!_fading) return;
    Graphic* g = TargetGraphic.Get();
    if (!g) {
        _fading = false;
        return;
    }
    _fadeTime += UnscaledDelta();
    // With a duration of 0.1, the tint is halfway after 0.05 seconds.
    const float t = std::clamp(_fadeTime / Colors.FadeDuration, 0.0f, 1.0f);
    g->SetTint(Rgba::Lerp(_tintFrom, _tintTo, t));
    if (t >= 1.0f) _fading = false;
}

}  // namespace Engine
