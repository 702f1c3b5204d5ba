/*
 * Switches a day cell between four looks by turning off the four panels and turning on the wanted
 * one, and keeps an endless scale pulse running in the selected look. Init stores the reward and
 * effect controller that the claim animation needs later, then fills in the amount and icon. The
 * look setters share one tween handle, which is stopped or restarted on each change.
 */
#include "Mechanics/DailyRewards/PulsingRewardCellView.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Infrastructure/Rewards/RewardBase.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

#include <fmt/format.h>

namespace Mechanics {

void PulsingRewardCellView::Init(Infrastructure::RewardBase& reward, Infrastructure::FlyEffectsController* effectController) {
    _reward = reward;
    _effectController = effectController;
    if (amountText) amountText->SetText(fmt::format("+{0}", reward.RewardAmount()));
    if (rewardIcon) {
        rewardIcon->SetSprite(reward.ItemSprite());
        // From the template's scale each time, so a second Init does not grow the icon again.
        Engine::SceneNode& icon = rewardIcon->Node();
        if (!_iconScaleTaken) {
            _iconScale = icon.LocalScale();
            _iconScaleTaken = true;
        }
        icon.SetLocalScale(_iconScale * reward.SpriteSizeMultiplier());
    }
}

void PulsingRewardCellView::Show(const Engine::Ref<Engine::SceneNode>& panel) {
    // All four go off first, so the order of looks does not matter and a null panel leaves the
    // cell with none shown.
    for (const auto* each : {&closedPanel, &selectedPanel, &revealedPanel, &claimedPanel})
        if (*each) (*each)->SetActive(false);
    if (panel) panel->SetActive(true);
}

void PulsingRewardCellView::SetClosedView() {
    StopPulse();
    Show(closedPanel);
}

void PulsingRewardCellView::SetSelectedView() {
    StartPulse();
    Show(selectedPanel);
}

void PulsingRewardCellView::SetRevealedView() {
    StopPulse();
    Show(revealedPanel);
}

void PulsingRewardCellView::SetClaimedView() {
    StopPulse();
    Show(claimedPanel);
}

void PulsingRewardCellView::StartPulse() {
    // Stopping first returns the node to scale 1, so selecting twice leaves one tween that starts
    // from the same size.
    StopPulse();
    _pulseTween = Engine::Tweens::Scale(Node(), glm::vec3(pulseScaleMultiplier), pulseDuration)
                      .SetEase(Engine::Ease::Linear)
                      .SetLoops(-1, Engine::LoopType::Yoyo)
                      .SetUpdate(true)
                      .SetLink(*this);
}

void PulsingRewardCellView::StopPulse() {
    if (_pulseTween.IsActive()) _pulseTween.Kill();
    _pulseTween = {};
    // OnDestroy also comes through here, hence the check before touching the node.
    if (!IsDestroyed()) Node().SetLocalScale(glm::vec3(1.0f));
}

void PulsingRewardCellView::PlayClaimAnimation() {
    if (!_reward || !_effectController) return;
    // An amount of 1 sends one sprite; 2 or more sends three.
    const int sprites = _reward->RewardAmount() < 2 ? 1 : 3;
    StartRoutine(_effectController->PlayEffect(_reward->FlyEffect(), Node().Position(), std::nullopt, sprites));
}

}  // namespace Mechanics
