/*
 * Declares a day cell view that holds its panels, texts and icon as references set from outside
 * and reports itself as live drawing while its pulse tween runs. The tween handle is the single
 * source for that answer, so there is no separate flag to keep in step.
 */
#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Mechanics/DailyRewards/RewardCellView.h"

namespace Mechanics {

// One panel per look; the day to claim pulses, drawn over the popup's picture while it does.
class PulsingRewardCellView : public RewardCellView, public Engine::ILiveDrawing {
public:
    // Set by the template.
    Engine::Ref<Engine::SceneNode> closedPanel;
    Engine::Ref<Engine::SceneNode> selectedPanel;
    Engine::Ref<Engine::SceneNode> revealedPanel;
    Engine::Ref<Engine::SceneNode> claimedPanel;
    Engine::Ref<Engine::Text> amountText;
    Engine::Ref<Engine::Image> rewardIcon;
    float pulseScaleMultiplier = 1.05f;
    float pulseDuration = 0.5f;

    void Init(Infrastructure::RewardBase& reward, Infrastructure::FlyEffectsController* effectController) override;
    void SetClosedView() override;
    void SetSelectedView() override;
    void SetRevealedView() override;
    void SetClaimedView() override;
    void PlayClaimAnimation() override;

    bool IsPulsing() const { return _pulseTween.IsActive(); }
    bool IsLive() const override { return IsPulsing(); }

protected:
    // Ends the endless tween together with the component.
    void OnDestroy() override { StopPulse(); }

private:
    void Show(const Engine::Ref<Engine::SceneNode>& panel);
    void StartPulse();
    void StopPulse();

    // Null until Init, and also when Init is given no controller; PlayClaimAnimation then does
    // nothing.
    Infrastructure::FlyEffectsController* _effectController = nullptr;
    Engine::Tween _pulseTween;
    Engine::Ref<Infrastructure::RewardBase> _reward;
    // Holds the template's scale once _iconScaleTaken is true; before that it is a placeholder.
    glm::vec3 _iconScale{1.0f};
    bool _iconScaleTaken = false;
};

}  // namespace Mechanics
