#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off widget: a click flips it while it is interactable. Checkmark (when set) is shown
// only while it is on. In a group, switching it on switches the others off, and the last one on
// cannot be switched off unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    EventSource<bool> OnValueChanged;
    Ref<Graphic> Checkmark;

    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    // nullptr leaves the group.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool isOn, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace Engine
