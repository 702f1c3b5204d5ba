#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

class Graphic;

// Tints of a widget's target graphic per state, multiplied by ColorMultiplier.
struct ColorBlock {
    Rgba Normal = Rgba::White;
    Rgba Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Rgba Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Rgba Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;  // seconds of unscaled time
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

// The base of widgets a pointer works: the interactable flag, hover and press tracking and a
// colour tint on the target graphic for the current state. A widget is interactable when its
// flag is set, it is enabled and no canvas group above it says otherwise; a widget that is not
// still takes (and blocks) pointers but does nothing with them.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Ref<Graphic> TargetGraphic;
    SelectableTransition Transition = SelectableTransition::ColorTint;
    ColorBlock Colors;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    bool IsPressed() const { return _pressed && _hovered; }
    bool IsHovered() const { return _hovered; }
    SelectionState CurrentState() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the tint of the current state (at once, or fading).
    void RefreshTint(bool instant);

private:
    Rgba StateTint(SelectionState state) const;

    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    SelectionState _shownState = SelectionState::Normal;
    Rgba _tintFrom = Rgba::White;
    Rgba _tintTo = Rgba::White;
    float _fadeTime = 0.0f;
    bool _fading = false;
};

}  // namespace Engine
