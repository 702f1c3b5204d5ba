/*
 * Connects both buttons to the click methods in Awake and releases them in OnDestroy. Texts and
 * button states come from the caller and are passed straight on; no speed is stored or computed
 * here.
 */
#include "Mechanics/SpeedUp/GameSpeedView.h"

#include "Infrastructure/UI/UIButton.h"

namespace Mechanics {

void GameSpeedView::Awake() {
    if (Infrastructure::UIButton* plus = plusButton.Get()) _plus = plus->OnClick.Subscribe(this, &GameSpeedView::ClickPlus);
    if (Infrastructure::UIButton* minus = minusButton.Get()) _minus = minus->OnClick.Subscribe(this, &GameSpeedView::ClickMinus);
}

void GameSpeedView::OnDestroy() {
    // Only a button present at Awake was connected.
    _plus.Disconnect();
    _minus.Disconnect();
}

void GameSpeedView::SetSpeedText(const std::string& text) {
    if (Engine::Text* label = speedText.Get()) label->SetText(text);
}

void GameSpeedView::SetButtonsInteractable(bool canIncrease, bool canDecrease) {
    if (Infrastructure::UIButton* plus = plusButton.Get()) plus->SetInteractable(canIncrease);
    if (Infrastructure::UIButton* minus = minusButton.Get()) minus->SetInteractable(canDecrease);
}

}  // namespace Mechanics
