/*
 * Holds references to a set of toggles and turns the surplus ones off. Toggles join and leave
 * through Toggle::SetGroup, and Toggle::Set calls NotifyToggleOn once its own value is on. Dead
 * references are dropped on registering and unregistering, and skipped when listing.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::Prune() {
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return !t; }), _toggles.end());
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Prune();
    for (auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                   _toggles.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Toggles() returns a fresh vector, so a listener that joins or leaves the group does not
    // disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t == &toggle || !t->IsOn()) continue;
        // Direct: the group rule must not keep the other one on.
        t->_isOn = false;
        t->ShowCheckmark();
        if (notify) t->OnValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Active here means switched on; whether the component is enabled is not looked at.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

// Writes the values directly, so the group can end with none on even when AllowSwitchOff is false.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) {
        if (!t->IsOn()) continue;
        t->_isOn = false;
        t->ShowCheckmark();
        if (notify) t->OnValueChanged.Raise(false);
    }
}

void ToggleGroup::Start() {
    if (AllowSwitchOff) return;
    const auto toggles = Toggles();
    if (toggles.empty()) return;
    // Registration order decides: with A off and B and C on, B stays on and C is switched off.
    const auto on = ActiveToggles();
    if (on.empty()) {
        toggles.front()->SetIsOn(true);
        return;
    }
    // More than one on: the first keeps it.
    NotifyToggleOn(*on.front(), true);
}

}  // namespace Engine
