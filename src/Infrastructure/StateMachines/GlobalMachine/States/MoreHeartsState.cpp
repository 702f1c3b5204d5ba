/*
 * Keeps the popup current by polling: while it is open, the update event calls
 * UpdateRecoverTimerText, which refreshes the advertisement button and then the countdown. A press
 * goes through WatchAdForHeart, whose callback grants the heart and may arrive after the popup has
 * closed. _adRunning therefore outlives an exit, while _open covers just the subscription and the
 * flight.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/MoreHeartsState.h"

#include "Infrastructure/Analytics/EventId.h"
#include "Infrastructure/HeartsSystem/HeartSystem.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/UIButton.h"

#include <algorithm>
#include <limits>

namespace Infrastructure {

bool MoreHeartsState::HasAdsForHeartLeft() const {
    return !_adRunning && !IsFull() && _adsProvider.IsRewardedReady() && !_limitsService.Daily().IsLimitReached(RewardAdsDailyLimit);
}

void MoreHeartsState::EnterHook() {
    // Guards against a second subscription if the state is entered again without an exit.
    if (!_open) {
        _updateService.OnUpdate().Add(this, &MoreHeartsState::UpdateRecoverTimerText);
        _open = true;
    }
    if (MoreHeartsScreen* screen = Screen())
        if (UIButton* button = screen->AdHeartButton.Get()) button->SetClickCallback([this] { WatchAdForHeart(); });
    UpdateRecoverTimerText();
}

void MoreHeartsState::ExitHook() {
    if (_open) _updateService.OnUpdate().Remove(this, &MoreHeartsState::UpdateRecoverTimerText);
    _open = false;
    // A heart still in the air lands with the popup's leaving.
    if (MoreHeartsScreen* screen = Screen())
        if (SpriteFlyUIEffect* effect = screen->HeartFlyUIEffect.Get()) effect->StopAll();
}

void MoreHeartsState::PlayHeartFlight() {
    MoreHeartsScreen* screen = Screen();
    // An advertisement that ends after the popup was left grants its heart without the flight.
    if (!_open || !screen) return;
    if (SpriteFlyUIEffect* effect = screen->HeartFlyUIEffect.Get()) effect->StartRoutine(effect->PlayEffect(1));
}

void MoreHeartsState::UpdateAdButtonState() {
    if (MoreHeartsScreen* screen = Screen())
        screen->UpdateAdButtonState(_limitsService.Daily().GetAccount(RewardAdsDailyLimit), HasAdsForHeartLeft());
}

void MoreHeartsState::UpdateRecoverTimerText() {
    UpdateAdButtonState();
    MoreHeartsScreen* screen = Screen();
    if (!screen) return;
    const int interval = HeartSystem::RecoverTimeSeconds(_heartsConfig);
    const std::int64_t elapsed = _realTimeWrapper.GetElapsedSeconds(HeartSystem::Timer);
    // Elapsed time can pass the interval: with 1800 and 2000 the difference is -200 and 0 is
    // shown. The interval must not be negative, as std::clamp needs its low bound no higher than
    // its high one.
    const std::int64_t remaining = std::clamp<std::int64_t>(interval - elapsed, 0, interval);
    screen->UpdateRecoverTimeText(static_cast<int>(remaining), IsFull(), interval >= 3600);
}

void MoreHeartsState::WatchAdForHeart() {
    if (!HasAdsForHeartLeft()) return;
    _analyticsService.NewEvent(EventId::bought_heart_via_ad);
    // Set before the advertisement starts, so another press is refused and a callback that runs at
    // once still leaves the flag false.
    _adRunning = true;
    UpdateAdButtonState();
    _adsProvider.RunRewarded([this](AdShowResult result) {
        _adRunning = false;
        if (result == AdShowResult::Shown) {
            // Only a Shown result uses up the daily limit and pays; the button is refreshed
            // afterwards, from the new counts.
            _limitsService.Daily().AccountUse(RewardAdsDailyLimit, 1);
            _heartsCollector.Add(1);
            PlayHeartFlight();
        }
        UpdateAdButtonState();
    });
}

}  // namespace Infrastructure
