#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/IUpdateService.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/Times/RealTimeWrapper.h"
#include "Infrastructure/UI/Screens/MoreHeartsScreen.h"

namespace Infrastructure {

// The more-hearts popup: the countdown to the next heart, and one heart per rewarded
// advertisement within the day's limit. While it is up, the countdown, the button and its
// "n/m Free" follow the hearts, the limit and the advertisement's readiness every frame; a heart
// won flies from the button to the heart count.
class MoreHeartsState final : public BaseScreenState<MoreHeartsScreen> {
public:
    static constexpr std::string_view Name = "MoreHeartsState";
    static constexpr DailyLimitType RewardAdsDailyLimit = DailyLimitType::RewardedHeartAd;

    using Inject =
        Engine::Deps<IAdsProvider, HeartsCollector, IAnalyticsService, LimitsService, RealTimeWrapper, GameRulesConfig, IUpdateService>;
    MoreHeartsState(IAdsProvider& adsProvider, HeartsCollector& heartsCollector, IAnalyticsService& analyticsService,
                    LimitsService& limitsService, RealTimeWrapper& realTimeWrapper, const GameRulesConfig& heartsConfig,
                    IUpdateService& updateService)
        : _adsProvider(adsProvider),
          _heartsCollector(heartsCollector),
          _analyticsService(analyticsService),
          _limitsService(limitsService),
          _realTimeWrapper(realTimeWrapper),
          _heartsConfig(heartsConfig),
          _updateService(updateService) {}

    // An advertisement is ready, the day's limit has room, no advertisement for a heart is
    // running and the hearts are not full.
    bool HasAdsForHeartLeft() const;
    void WatchAdForHeart();

protected:
    void EnterHook() override;
    void ExitHook() override;

private:
    void UpdateRecoverTimerText();
    void UpdateAdButtonState();
    void PlayHeartFlight();
    bool IsFull() const { return _heartsCollector.CurrentCount() >= _heartsCollector.Limit(); }

    IAdsProvider& _adsProvider;
    HeartsCollector& _heartsCollector;
    IAnalyticsService& _analyticsService;
    LimitsService& _limitsService;
    RealTimeWrapper& _realTimeWrapper;
    const GameRulesConfig& _heartsConfig;
    IUpdateService& _updateService;
    bool _adRunning = false;
    bool _open = false;  // between entry and exit
};

}  // namespace Infrastructure
