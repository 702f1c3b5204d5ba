#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Clock.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tweens/Tween.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/FallbackAdsService.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Ads/MediationAdsService.h"

#include <memory>

namespace Infrastructure {

// Serves advertisements from the mediation network first and the fallback network second, one at
// a time: a request while one is up completes at once as not shown.
// Interstitials wait out a cooldown after the last advertisement; every completion comes half a
// second of unscaled time after the close. Times are read on the universal clock, so neither a
// change of zone nor daylight saving moves the cooldown.
class AdsProvider final : public IAdsProvider {
public:
    static constexpr float CompletionDelaySeconds = 0.5f;
    static constexpr float BannerPollSeconds = 0.5f;

    using Inject = Engine::Deps<AdsConfig, MediationAdsService, FallbackAdsService>;
    AdsProvider(const AdsConfig& adsConfig, MediationAdsService& mediation, FallbackAdsService& fallback);
    ~AdsProvider() override;
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;

    using IAdsProvider::RunInterstitial;
    using IAdsProvider::RunRewarded;

    bool IsBannerDisplay() const override { return _mediation.IsBannerDisplay(); }
    bool IsRewardedReady() const override { return _mediation.IsRewardedReady(); }
    bool IsInterstitialReady() const override { return _mediation.IsInterstitialReady() || _fallback.IsInterstitialReady(); }
    void Init() override;
    void SetBlockOpenAds(bool isBlock) override { _isBlockNoAds = isBlock; }
    void RunOpenAd() override;
    void RunRewarded(AdCompletion onComplete) override;
    void RunInterstitial(AdCompletion onComplete) override;
    void HideBanner() override;
    void ShowBanner() override;

    // The busy flag: an advertisement is on its way or up.
    bool IsBusy() const { return _isBlockNoAds; }

private:
    // The continuation of every shown advertisement.
    void EndRun(AdCompletion onCompleted, AdShowResult result);
    // A show that was tried and did not start: the caller hears at once.
    void NotShown(AdCompletion& onComplete);
    // The mediation network when it is ready and its show starts, else the fallback when ready.
    void Serve(AdCompletion onComplete, bool mediationReady, const std::function<bool(std::function<void()>)>& runMediation,
               bool fallbackReady, const std::function<void(AdCompletion)>& runFallback);
    bool CanTimeRunOpenAd();
    void PollBanner();
    std::function<void()> Guarded(std::function<void(AdsProvider&)> action);

    const AdsConfig& _adsConfig;
    MediationAdsService& _mediation;
    FallbackAdsService& _fallback;
    bool _isInit = false;
    bool _isBlockNoAds = false;
    // A rewarded or interstitial advertisement has started and not yet completed.
    bool _isShowing = false;
    Engine::DateTime _lastTimeRunInterstitial;
    Engine::DateTime _lastTimeRunOpenAd;
    Engine::Tween _loadingBannerCoroutine;
    std::shared_ptr<Engine::LifeToken> _life = std::make_shared<Engine::LifeToken>();
};

}  // namespace Infrastructure
