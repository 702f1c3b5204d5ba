/*
 * Puts a second layer of events over the buttons: their clicks reach ClickPlus and ClickMinus,
 * which raise the view's own events. Listeners therefore need only the interface and never touch a
 * button.
 */
#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Mechanics/SpeedUp/IGameSpeedView.h"

namespace Infrastructure {
class UIButton;
}

namespace Mechanics {

// The switch on the gameplay screen: minus, the speed, plus.
class GameSpeedView : public Engine::Component, public IGameSpeedView {
public:
    // Set by the template.
    Engine::Ref<Engine::Text> speedText;
    // May be empty, like the other two references; the code then skips that part.
    Engine::Ref<Infrastructure::UIButton> plusButton;
    Engine::Ref<Infrastructure::UIButton> minusButton;

    void ClickPlus() { _onPlusClicked.Raise(); }
    void ClickMinus() { _onMinusClicked.Raise(); }

    void SetSpeedText(const std::string& text) override;
    void SetButtonsInteractable(bool canIncrease, bool canDecrease) override;
    Engine::Event<>& OnPlusClicked() override { return _onPlusClicked; }
    Engine::Event<>& OnMinusClicked() override { return _onMinusClicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::EventSource<> _onPlusClicked;
    Engine::EventSource<> _onMinusClicked;
    // Filled in Awake, dropped in OnDestroy.
    Engine::ScopedConnection _plus, _minus;
};

}  // namespace Mechanics
