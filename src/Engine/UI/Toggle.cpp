/*
 * Flips a widget's value while obeying its group. Clicks and the public setters end in Set, which
 * checks the group's rule, then updates the value, the checkmark, the other toggles and finally
 * the listeners. The group writes _isOn directly when it turns a toggle off, bypassing that check.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ToggleGroup.h"

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.Get() == group) return;
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = group;
    if (group) {
        group->RegisterToggle(*this);
        // Joining a group that has one on already: only one may stay on.
        if (_isOn) group->NotifyToggleOn(*this, false);
    }
}

void Toggle::Set(bool isOn, bool notify) {
    if (_isOn == isOn) return;
    ToggleGroup* group = _group.Get();
    // The group rule counts only while both the group and this toggle are active and enabled;
    // otherwise the value changes freely.
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !isOn && !group->AllowSwitchOff) {
        // The only one on stays on.
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    _isOn = isOn;
    ShowCheckmark();
    // The others go off before this toggle raises its own event, so its listeners find the group
    // already settled.
    if (grouped && isOn) group->NotifyToggleOn(*this, notify);
    if (notify) OnValueChanged.Raise(_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* check = Checkmark.Get()) check->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

}  // namespace Engine
