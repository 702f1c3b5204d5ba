#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Ports/AdsKits.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/IAdsProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Infrastructure {

// The adapter over the fallback kit: it holds at most one rewarded, one interstitial and one
// app-open advertisement. An advertisement it lets go is destroyed on a later frame, never inside
// one of its own callbacks. A failed load is tried again after a growing pause.
class FallbackAdsService {
public:
    static constexpr std::string_view TargetingKeyword = "casual-game";
    static constexpr float FirstRetrySeconds = 5.0f;
    static constexpr float LongestRetrySeconds = 60.0f;

    using Inject = Engine::Deps<AdsConfig, Engine::IFallbackAdKit>;
    FallbackAdsService(const AdsConfig& config, Engine::IFallbackAdKit& kit);
    ~FallbackAdsService();
    FallbackAdsService(const FallbackAdsService&) = delete;
    FallbackAdsService& operator=(const FallbackAdsService&) = delete;

    Engine::EventSource<> OnOpenAdLoaded;
    Engine::EventSource<> OnAnyAdEnded;
    Engine::EventSource<> OnRewardShown;
    Engine::EventSource<> OnRewardComplete;
    Engine::EventSource<> OnRewardClicked;
    Engine::EventSource<> OnInterstitialComplete;
    Engine::EventSource<> OnInterstitialClicked;
    Engine::EventSource<> OnOpenAdClicked;
    Engine::EventSource<> OnOpenAdComplete;

    void Init();
    FallbackAdUnits GetKey() const;
    void LoadRewarded();
    void LoadInterstitial();

    bool IsRewardedReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }
    bool IsInterstitialReady() const { return _interstitialAd && _interstitialAd->CanShowAd(); }
    bool IsOpenAdReady() const { return _appOpenAd && _appOpenAd->CanShowAd(); }
    bool IsBannerReady() const { return true; }
    bool IsBannerDisplay() const { return _isBannerDisplay; }

    // onCompleted runs once: Shown after the reward (or the interstitial's close), NotShown when
    // the advertisement did not show or was closed before its reward.
    void RunRewarded(AdCompletion onCompleted);
    void RunInterstitial(AdCompletion onCompleted);

    void CreateBanner(std::string_view key);
    void HideBanner();
    void CreateOpenAd(std::string_view key);
    void RunOpenAd();

private:
    enum class Kind { Rewarded, Interstitial, AppOpen };
    struct Subscriptions {
        Engine::ScopedConnection Closed;
        Engine::ScopedConnection Failed;
        Engine::ScopedConnection Clicked;
    };

    // Lets the held ad go and loads the next into `slot`; a failed load is logged and tried again.
    template <class Ad>
    void Load(Kind kind, std::shared_ptr<Ad>& slot, Subscriptions& subscriptions, const char* failure,
              const std::function<void(Engine::AdLoadCallback<Ad>)>& load);
    void CreateReward(std::string_view key);
    void CreateInterstitial(std::string_view key);
    template <class Ad>
    void Retire(std::shared_ptr<Ad>& ad, Subscriptions& subscriptions);
    void DestroyRetired();
    void RetryLater(Kind kind);
    void HandleAdClosed(Kind kind);
    void HandleAdFailed(Kind kind, const Engine::AdError& error);
    void Complete(AdCompletion& continuation, AdShowResult result);
    // A callback that does nothing once this service is gone.
    std::function<void()> Guarded(std::function<void(FallbackAdsService&)> action);

    bool _isTesting;
    FallbackAdsKeys _fallbackSetting;
    FallbackAdUnits _adsKey;
    Engine::IFallbackAdKit& _kit;

    std::shared_ptr<Engine::IRewardedAd> _rewardedAd;
    std::shared_ptr<Engine::IInterstitialAd> _interstitialAd;
    std::shared_ptr<Engine::IAppOpenAd> _appOpenAd;
    std::shared_ptr<Engine::IBannerView> _bannerView;
    Subscriptions _rewardedSubscriptions;
    Subscriptions _interstitialSubscriptions;
    Subscriptions _appOpenSubscriptions;
    std::vector<std::shared_ptr<Engine::IFullScreenAd>> _retired;
    bool _isBannerDisplay = false;

    AdCompletion _onRewardedCompleted;
    AdCompletion _onInterstitialCompleted;
    float _rewardedRetry = FirstRetrySeconds;
    float _interstitialRetry = FirstRetrySeconds;
    std::shared_ptr<Engine::LifeToken> _life = std::make_shared<Engine::LifeToken>();
};

}  // namespace Infrastructure
