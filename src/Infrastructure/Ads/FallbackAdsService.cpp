/*
 * Keeps advertisements of the fallback kit loaded ahead of need, shows them on request and turns
 * the kit's events into one result for the caller. Init picks the ad units and starts the first
 * loads; Load fills a slot and connects its handlers, and RetryLater takes over when a load fails.
 * A show stores the caller's continuation, which the close, failure or reward handler then hands
 * to Complete. Retire empties a slot and queues its advertisement for DestroyRetired. Callbacks
 * that may come late check _life before they touch the service.
 */
#include "Infrastructure/Ads/FallbackAdsService.h"

#include "Engine/Core/Log.h"
#include "Engine/Tweens/Tweens.h"
#include "Infrastructure/Ads/AdsPlatform.h"

#include <algorithm>
#include <utility>

namespace Infrastructure {
namespace {

Engine::AdRequest Request() { return Engine::AdRequest{{std::string(FallbackAdsService::TargetingKeyword)}}; }

// The kit may report a failure with an error or just with a null advertisement; the second case
// still needs a text for the log.
std::string ErrorText(const std::optional<Engine::AdError>& error) { return error ? error->Message : "no ad"; }

}  // namespace

// The settings are copied, but the kit is held by reference and must outlive this service.
FallbackAdsService::FallbackAdsService(const AdsConfig& config, Engine::IFallbackAdKit& kit)
    : _isTesting(config.IsTesting), _fallbackSetting(config.FallbackSetting), _kit(kit) {}

// The flag goes up first: Retire then books no delayed call, and the queue is emptied here
// instead. Load callbacks that arrive afterwards find the flag or an expired token.
FallbackAdsService::~FallbackAdsService() {
    _life->Destroyed = true;
    Retire(_rewardedAd, _rewardedSubscriptions);
    Retire(_interstitialAd, _interstitialSubscriptions);
    Retire(_appOpenAd, _appOpenSubscriptions);
    DestroyRetired();
    if (_bannerView) _bannerView->Destroy();
}

std::function<void()> FallbackAdsService::Guarded(std::function<void(FallbackAdsService&)> action) {
    return [life = std::weak_ptr<Engine::LifeToken>(_life), this, action = std::move(action)] {
        const auto alive = life.lock();
        if (alive && !alive->Destroyed) action(*this);
    };
}

void FallbackAdsService::Init() {
    // Chosen before the kit starts, because the loads in the callback read _adsKey.
    _adsKey = GetKey();
    _kit.Initialize(Guarded([](FallbackAdsService& self) {
        self.LoadRewarded();
        self.LoadInterstitial();
    }));
}

// Testing wins over the platform, and a platform that is neither Ios nor Android gets the test
// units as well.
FallbackAdUnits FallbackAdsService::GetKey() const {
    if (_isTesting) return _fallbackSetting.Test;
    switch (CurrentAdsPlatform()) {
        case AdsPlatform::Ios: return _fallbackSetting.Ios;
        case AdsPlatform::Android: return _fallbackSetting.Android;
        case AdsPlatform::Other: break;
    }
    return _fallbackSetting.Test;
}

void FallbackAdsService::LoadRewarded() { CreateReward(_adsKey.Reward); }

void FallbackAdsService::LoadInterstitial() { CreateInterstitial(_adsKey.Interstitial); }

// The slot is empty while a load is under way, so the readiness test for that kind answers false
// until the kit delivers. slot and subscriptions must be members of this service: the callback
// keeps references to them and uses them only after the life check.
template <class Ad>
void FallbackAdsService::Load(Kind kind, std::shared_ptr<Ad>& slot, Subscriptions& subscriptions, const char* failure,
                              const std::function<void(Engine::AdLoadCallback<Ad>)>& load) {
    Retire(slot, subscriptions);
    std::weak_ptr<Engine::LifeToken> life = _life;
    load([life, this, kind, &slot, &subscriptions, failure](std::shared_ptr<Ad> ad, const std::optional<Engine::AdError>& error) {
        const auto alive = life.lock();
        if (!alive || alive->Destroyed) {
            // Nobody is left to hold the late advertisement, so it is destroyed on the spot
            // instead of being queued.
            if (ad) ad->Destroy();
            return;
        }
        if (error || !ad) {
            Engine::Log::Error("{0}{1}", failure, ErrorText(error));
            RetryLater(kind);
            return;
        }
        (kind == Kind::Rewarded ? _rewardedRetry : _interstitialRetry) = FirstRetrySeconds;
        // Loads can overlap, and another one may have filled the slot since this one began; its
        // advertisement is let go before the new one moves in.
        Retire(slot, subscriptions);
        slot = std::move(ad);
        subscriptions.Closed = slot->Closed().Subscribe([this, kind] { HandleAdClosed(kind); });
        subscriptions.Failed = slot->FailedToShow().Subscribe([this, kind](const Engine::AdError& e) { HandleAdFailed(kind, e); });
    });
}

void FallbackAdsService::CreateReward(std::string_view key) {
    Load<Engine::IRewardedAd>(Kind::Rewarded, _rewardedAd, _rewardedSubscriptions, "Rewarded ad failed to load an ad with error : ",
                              [this, key = std::string(key)](Engine::AdLoadCallback<Engine::IRewardedAd> onLoaded) {
                                  _kit.LoadRewarded(key, Request(), std::move(onLoaded));
                              });
}

void FallbackAdsService::CreateInterstitial(std::string_view key) {
    Load<Engine::IInterstitialAd>(Kind::Interstitial, _interstitialAd, _interstitialSubscriptions,
                                  "interstitial ad failed to load an ad with error : ",
                                  [this, key = std::string(key)](Engine::AdLoadCallback<Engine::IInterstitialAd> onLoaded) {
                                      _kit.LoadInterstitial(key, Request(), std::move(onLoaded));
                                  });
}

template <class Ad>
void FallbackAdsService::Retire(std::shared_ptr<Ad>& ad, Subscriptions& subscriptions) {
    if (!ad) return;
    // Must come before the slot is emptied for good: a retired advertisement may still raise
    // events until it is destroyed, and they would be taken for those of its successor.
    subscriptions = {};  // disconnects the held ad's handlers
    // This may run inside one of the ad's own callbacks: it is destroyed on a later frame.
    const bool scheduled = !_retired.empty();
    _retired.push_back(std::move(ad));
    ad.reset();
    if (!scheduled && !_life->Destroyed)
        Engine::Tweens::DelayedCall(0.0f, Guarded([](FallbackAdsService& self) { self.DestroyRetired(); }), true).SetLink(_life);
}

// The queue is swapped out first, so an advertisement retired while Destroy runs goes into a fresh
// queue and does not disturb this loop.
void FallbackAdsService::DestroyRetired() {
    std::vector<std::shared_ptr<Engine::IFullScreenAd>> retired;
    retired.swap(_retired);
    for (auto& ad : retired) ad->Destroy();
}

// The pause doubles with each failure up to the limit: 5, 10, 20, 40, then 60 seconds from there
// on. A successful load sets it back to 5. Each kind keeps its own pause.
void FallbackAdsService::RetryLater(Kind kind) {
    const bool rewarded = kind == Kind::Rewarded;
    // Without an ad unit the kit can never fill: trying again would only repeat the error.
    if ((rewarded ? _adsKey.Reward : _adsKey.Interstitial).empty()) return;
    float& pause = rewarded ? _rewardedRetry : _interstitialRetry;
    const float delay = pause;
    pause = std::min(pause * 2.0f, LongestRetrySeconds);
    Engine::Tweens::DelayedCall(delay, Guarded([rewarded](FallbackAdsService& self) {
                                    // Another load may have filled the slot during the pause;
                                    // loading again would throw that advertisement away.
                                    if (rewarded && !self._rewardedAd) self.LoadRewarded();
                                    if (!rewarded && !self._interstitialAd) self.LoadInterstitial();
                                }),
                                true)
        .SetLink(_life);
}

// Takes the stored continuation by reference so that it can empty it. The completion may therefore
// start a new request, whose continuation is not wiped afterwards.
void FallbackAdsService::Complete(AdCompletion& continuation, AdShowResult result) {
    // Cleared before it runs: a second close or a late answer finds nothing to call.
    AdCompletion completion = std::exchange(continuation, nullptr);
    if (completion) completion(result);
}

// An interstitial is complete with its close, but a rewarded one is still undecided at that point,
// as the kit reports the reward separately.
void FallbackAdsService::HandleAdClosed(Kind kind) {
    OnAnyAdEnded.Raise();
    if (kind == Kind::Interstitial) {
        OnInterstitialComplete.Raise();
        Complete(_onInterstitialCompleted, AdShowResult::Shown);
    }
    if (kind == Kind::Rewarded) {
        // The reward, if earned, comes right after the close: wait a frame before calling it off.
        Engine::Tweens::DelayedCall(0.0f, Guarded([](FallbackAdsService& self) {
                                        // If the reward came in the meantime, its callback has
                                        // already emptied the continuation and started the next
                                        // load, so there is nothing left to call off.
                                        if (!self._onRewardedCompleted) return;
                                        self.Complete(self._onRewardedCompleted, AdShowResult::NotShown);
                                        // The shown ad is used up; without a reward nothing else would reload it.
                                        self.LoadRewarded();
                                    }),
                                    true)
            .SetLink(_life);
    }
    LoadInterstitial();
}

// A failed show has no reward to wait for, so the caller hears at once, without the extra frame a
// close needs.
void FallbackAdsService::HandleAdFailed(Kind kind, const Engine::AdError& error) {
    Engine::Log::Warning("[Ads] A fallback ad did not show: {0}", error.Message);
    OnAnyAdEnded.Raise();
    if (kind == Kind::Rewarded) Complete(_onRewardedCompleted, AdShowResult::NotShown);
    if (kind == Kind::Interstitial) Complete(_onInterstitialCompleted, AdShowResult::NotShown);
}

void FallbackAdsService::RunRewarded(AdCompletion onCompleted) {
    if (!IsRewardedReady()) {
        if (onCompleted) onCompleted(AdShowResult::NotShown);
        return;
    }
    // Stored before Show, so a close, failure or reward reported from inside Show finds it.
    _onRewardedCompleted = std::move(onCompleted);
    // This copy keeps the advertisement alive through Show even if a callback empties the slot.
    std::shared_ptr<Engine::IRewardedAd> ad = _rewardedAd;
    _rewardedSubscriptions.Clicked = ad->Clicked().Subscribe([this] { OnRewardClicked.Raise(); });
    OnRewardShown.Raise();
    // The kit's reward value is dropped: the caller learns only that one was earned. Complete runs
    // before the reload, and the reload retires the advertisement whose callback this is, which is
    // why Retire puts off its destruction.
    ad->Show([callback = Guarded([](FallbackAdsService& self) {
                  self.OnRewardComplete.Raise();
                  if (self._bannerView) self._bannerView->Hide();
                  self._isBannerDisplay = false;
                  self.Complete(self._onRewardedCompleted, AdShowResult::Shown);
                  self.LoadRewarded();
              })](const Engine::AdReward&) { callback(); });
}

void FallbackAdsService::RunInterstitial(AdCompletion onCompleted) {
    if (!IsInterstitialReady()) {
        if (onCompleted) onCompleted(AdShowResult::NotShown);
        return;
    }
    // Answered by HandleAdClosed or HandleAdFailed, so it has to be in place before Show.
    _onInterstitialCompleted = std::move(onCompleted);
    std::shared_ptr<Engine::IInterstitialAd> ad = _interstitialAd;
    ad->Show();
    _interstitialSubscriptions.Clicked = ad->Clicked().Subscribe([this] { OnInterstitialClicked.Raise(); });
}

void FallbackAdsService::CreateBanner(std::string_view key) {
    // The service holds one banner view at a time, so the old one is destroyed before its pointer
    // is overwritten.
    if (_bannerView) _bannerView->Destroy();
    _bannerView = _kit.CreateBanner(key, Engine::BannerSize::Standard, Engine::AdPosition::Bottom);
    if (_bannerView) _bannerView->LoadAd(Request());
}

void FallbackAdsService::HideBanner() {
    if (_bannerView) _bannerView->Hide();
    _isBannerDisplay = false;
}

// Does not go through Load: a failure here is only logged, with no retry, and the caller has to
// ask again.
void FallbackAdsService::CreateOpenAd(std::string_view key) {
    Retire(_appOpenAd, _appOpenSubscriptions);
    std::weak_ptr<Engine::LifeToken> life = _life;
    _kit.LoadAppOpen(key, Request(), [life, this](std::shared_ptr<Engine::IAppOpenAd> ad, const std::optional<Engine::AdError>& error) {
        const auto alive = life.lock();
        if (!alive || alive->Destroyed) {
            if (ad) ad->Destroy();
            return;
        }
        if (error || !ad) {
            Engine::Log::Warning("[Ads] App open ad failed to load: {0}", ErrorText(error));
            return;
        }
        Retire(_appOpenAd, _appOpenSubscriptions);
        _appOpenAd = std::move(ad);
        // Raised after the slot is filled, so a handler can call RunOpenAd straight away.
        OnOpenAdLoaded.Raise();
    });
}

void FallbackAdsService::RunOpenAd() {
    if (!IsOpenAdReady()) return;
    std::shared_ptr<Engine::IAppOpenAd> ad = _appOpenAd;
    ad->Show();
    _appOpenSubscriptions.Clicked = ad->Clicked().Subscribe([this] { OnOpenAdClicked.Raise(); });
    // The close of an app-open advertisement does not pass through HandleAdClosed, so it neither
    // raises OnAnyAdEnded nor loads a successor.
    _appOpenSubscriptions.Closed = ad->Closed().Subscribe([this] { OnOpenAdComplete.Raise(); });
}

}  // namespace Infrastructure
