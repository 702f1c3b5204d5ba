#pragma once
#include "Engine/Scene/Component.h"

#include <vector>

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on; with AllowSwitchOff false, also at least one (once started,
// a group with toggles but none on switches the first one on).
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> Toggles() const;

protected:
    void Start() override;

private:
    void Prune();
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
