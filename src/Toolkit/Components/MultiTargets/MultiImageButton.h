#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/Button.h"
#include "Toolkit/Components/MultiTargets/MultiImageTargetGraphics.h"

#include <vector>

namespace Toolkit {

// A button that tints every active graphic of the MultiImageTargetGraphics beside it with its
// state colour (the colour block's multiplier is not applied), instead of one target graphic.
class MultiImageButton : public Engine::Button {
public:
    MultiImageButton() { Transition = Engine::SelectableTransition::None; }

    // Re-reads the active graphics; false when there are none to tint.
    bool GetGraphics();

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerExit(const Engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void DoStateTransition(Engine::SelectionState state, bool instant);
    void Follow();

    std::vector<Engine::Ref<Engine::Graphic>> _graphics;
    Engine::Ref<MultiImageTargetGraphics> _targetGraphics;
    std::vector<Engine::Tween> _fades;
    Engine::SelectionState _lastState = Engine::SelectionState::Normal;
};

}  // namespace Toolkit
