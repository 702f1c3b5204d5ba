/*
 * Shows a claim panel and forwards its button clicks to the callbacks given for the current
 * showing. Show stores the callbacks, attaches the handlers and activates the node; Hide and
 * destruction detach them through the same helper.
 */
#include "Mechanics/DailyRewards/RewardOpenPanel.h"

#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Rewards/RewardBase.h"

namespace Mechanics {

void RewardOpenPanel::Show(Infrastructure::RewardBase& reward, std::function<void()> onClaimClicked,
                           std::function<void()> onMultiplyClicked) {
    _onClaimClicked = std::move(onClaimClicked);
    _onMultiplyClicked = std::move(onMultiplyClicked);
    RemoveHandlers();  // a second Show keeps one handler per button
    if (claimButton) claimButton->OnClick.Add(this, &RewardOpenPanel::HandleClaim);
    if (multiplyButton) {
        multiplyButton->OnClick.Add(this, &RewardOpenPanel::HandleMultiply);
        // A multiplier of 1 would change nothing, so the button is hidden; from 2 up it appears.
        multiplyButton->Node().SetActive(reward.MultiplyValue() > 1);
    }
    _listening = true;
    Node().SetActive(true);
}

void RewardOpenPanel::Hide() {
    RemoveHandlers();
    Node().SetActive(false);
}

void RewardOpenPanel::RemoveHandlers() {
    // The flag makes removal repeatable: Hide before any Show, or destruction after Hide, passes
    // through without touching the buttons.
    if (!_listening) return;
    if (claimButton) claimButton->OnClick.Remove(this, &RewardOpenPanel::HandleClaim);
    if (multiplyButton) multiplyButton->OnClick.Remove(this, &RewardOpenPanel::HandleMultiply);
    _listening = false;
}

void RewardOpenPanel::HandleClaim() {
    // An empty callback is allowed, and the click then does nothing.
    if (_onClaimClicked) _onClaimClicked();
}

void RewardOpenPanel::HandleMultiply() {
    if (_onMultiplyClicked) _onMultiplyClicked();
}

void RewardOpenPanel::SetMultiplyButtonInteractable(bool value) {
    if (multiplyButton) multiplyButton->SetInteractable(value);
}

void RewardOpenPanel::SetClaimButtonInteractable(bool value) {
    if (claimButton) claimButton->SetInteractable(value);
}

}  // namespace Mechanics
