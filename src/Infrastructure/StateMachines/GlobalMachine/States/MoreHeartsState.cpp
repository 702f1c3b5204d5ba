#include "Infrastructure/StateMachines/GlobalMachine/States/MoreHeartsState.h"

#include "Infrastructure/Analytics/EventId.h"
#include "Infrastructure/HeartsSystem/HeartSystem.h"
#include "Infrastructure/UI/UIButton.h"

#include <algorithm>
#include <limits>

namespace Infrastructure {

bool MoreHeartsState::HasAdsForHeartLeft() const {
    return !_adRunning && !IsFull() && _adsProvider.IsRewardedReady() && !_limitsService.Daily().IsLimitReached(RewardAdsDailyLimit);
}

void MoreHeartsState::EnterHook() {
    if (!_listening) {
        _updateService.OnUpdate().Add(this, &MoreHeartsState::UpdateRecoverTimerText);
        _listening = true;
    }
    if (MoreHeartsScreen* screen = Screen())
        if (UIButton* button = screen->AdHeartButton.Get()) button->SetClickCallback([this] { WatchAdForHeart(); });
    UpdateRecoverTimerText();
}

void MoreHeartsState::ExitHook() {
    if (_listening) _updateService.OnUpdate().Remove(this, &MoreHeartsState::UpdateRecoverTimerText);
    _listening = false;
}

void MoreHeartsState::UpdateAdButtonState() {
    if (MoreHeartsScreen* screen = Screen()) screen->UpdateAdButtonState(_limitsService.Daily().GetAccount(RewardAdsDailyLimit), HasAdsForHeartLeft());
}

void MoreHeartsState::UpdateRecoverTimerText() {
    UpdateAdButtonState();
    MoreHeartsScreen* screen = Screen();
    if (!screen) return;
    const int interval = HeartSystem::RecoverTimeSeconds(_heartsConfig);
    const std::int64_t elapsed = _realTimeWrapper.GetElapsedSeconds(HeartSystem::Timer);
    const std::int64_t remaining = std::clamp<std::int64_t>(interval - elapsed, 0, interval);
    screen->UpdateRecoverTimeText(static_cast<int>(remaining), IsFull(), interval >= 3600);
}

void MoreHeartsState::WatchAdForHeart() {
    if (!HasAdsForHeartLeft()) return;
    _analyticsService.NewEvent(EventId::bought_heart_via_ad);
    _adRunning = true;
    UpdateAdButtonState();
    _adsProvider.RunRewarded([this](AdShowResult result) {
        _adRunning = false;
        if (result == AdShowResult::Shown) {
            _limitsService.Daily().AccountUse(RewardAdsDailyLimit, 1);
            _heartsCollector.Add(1);
        }
        UpdateAdButtonState();
    });
}

}  // namespace Infrastructure
