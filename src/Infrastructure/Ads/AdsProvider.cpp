/*
 * Chooses for each request which of the two networks shows the advertisement, and holds back
 * requests that come too early or while another is running. RunRewarded and RunInterstitial both
 * go through Serve, whose continuations lead to EndRun, where the flags are lowered and the
 * interstitial cooldown restarts. _isShowing refuses a second full-screen request, while
 * _isBlockNoAds keeps app-open advertisements away. Delayed calls and network callbacks check
 * _life first, so none of them acts on a destroyed provider.
 */
#include "Infrastructure/Ads/AdsProvider.h"

#include "Engine/Tweens/Tweens.h"

#include <cmath>
#include <utility>

namespace Infrastructure {

AdsProvider::AdsProvider(const AdsConfig& adsConfig, MediationAdsService& mediation, FallbackAdsService& fallback)
    : _adsConfig(adsConfig), _mediation(mediation), _fallback(fallback) {
    // Counted from construction, so the first interstitial waits out a full cooldown too.
    _lastTimeRunInterstitial = Engine::Clocks::UtcNow();
    _lastTimeRunOpenAd = Engine::Clocks::UtcNow();
    Init();
}

AdsProvider::~AdsProvider() { _life->Destroyed = true; }

// The token is captured weakly, so a waiting callback does not prolong its life; the provider is
// touched only after both checks pass.
std::function<void()> AdsProvider::Guarded(std::function<void(AdsProvider&)> action) {
    return [life = std::weak_ptr<Engine::LifeToken>(_life), this, action = std::move(action)] {
        const auto alive = life.lock();
        if (alive && !alive->Destroyed) action(*this);
    };
}

void AdsProvider::Init() {
    // The constructor already runs Init, so a later call through the interface does nothing.
    if (_isInit) return;
    _mediation.Init();
    _fallback.Init();
    _isInit = true;
}

// _isShowing stays up during the delay, so a request made in that half second is still refused.
// The cooldown also restarts after a rewarded advertisement and after a fallback show that ended
// as NotShown.
void AdsProvider::EndRun(AdCompletion onCompleted, AdShowResult result) {
    Engine::Tweens::DelayedCall(CompletionDelaySeconds, Guarded([onCompleted = std::move(onCompleted), result](AdsProvider& self) {
                                    self._lastTimeRunInterstitial = Engine::Clocks::UtcNow();
                                    // Lowered before the callback runs, so the callback may itself
                                    // ask for the next rewarded advertisement.
                                    self._isShowing = false;
                                    if (onCompleted) onCompleted(result);
                                    self._isBlockNoAds = false;
                                }),
                                true)
        .SetLink(_life);
}

// Lowers both flags without a delay and, unlike EndRun, leaves the interstitial cooldown counting
// from its old start.
void AdsProvider::NotShown(AdCompletion& onComplete) {
    _isBlockNoAds = false;
    _isShowing = false;
    if (onComplete) std::exchange(onComplete, nullptr)(AdShowResult::NotShown);
}

// onComplete is copied into each continuation, so it is still there for the fallback when the
// mediation show does not start. With neither network ready it is dropped without a call.
void AdsProvider::Serve(AdCompletion onComplete, bool mediationReady, const std::function<bool(std::function<void()>)>& runMediation,
                        bool fallbackReady, const std::function<void(AdCompletion)>& runFallback) {
    // One advertisement at a time: a second press while one is up can never pay twice.
    if (_isShowing) {
        if (onComplete) onComplete(AdShowResult::NotShown);
        return;
    }
    if (mediationReady) {
        _isBlockNoAds = true;
        const bool started = runMediation(Guarded([onComplete](AdsProvider& self) { self.EndRun(onComplete, AdShowResult::Shown); }));
        if (started) {
            _isShowing = true;
            return;
        }
    }
    if (fallbackReady) {
        _isBlockNoAds = true;
        _isShowing = true;
        // Guarded wraps callbacks without arguments, so the same life check is written out here to
        // pass the result on.
        runFallback([guard = std::weak_ptr<Engine::LifeToken>(_life), this, onComplete](AdShowResult result) {
            if (const auto alive = guard.lock(); alive && !alive->Destroyed) EndRun(onComplete, result);
        });
        return;
    }
    // A mediation show that did not start: the caller hears at once.
    if (mediationReady) NotShown(onComplete);
}

void AdsProvider::RunRewarded(AdCompletion onComplete) {
    Serve(
        std::move(onComplete), _mediation.IsRewardedReady(),
        [this](std::function<void()> completed) { return _mediation.RunRewarded(std::move(completed)); }, _fallback.IsRewardedReady(),
        [this](AdCompletion completed) { _fallback.RunRewarded(std::move(completed)); });
}

void AdsProvider::RunInterstitial(AdCompletion onComplete) {
    // Whole seconds, cut towards zero; a clock set back gives a negative span that holds them back.
    const double span = Engine::Clocks::UtcNow().SecondsSince(_lastTimeRunInterstitial);
    const auto elapsed = static_cast<long long>(std::trunc(span));
    // With a cooldown of 40, a span of 40.9 seconds is cut to 40 and still refused; 41 seconds
    // pass.
    if (elapsed <= _adsConfig.InterstitialCooldown) {
        if (onComplete) onComplete(AdShowResult::NotShown);
        return;
    }
    Serve(
        std::move(onComplete), _mediation.IsInterstitialReady(),
        [this](std::function<void()> completed) { return _mediation.RunInterstitial(std::move(completed)); },
        _fallback.IsInterstitialReady(), [this](AdCompletion completed) { _fallback.RunInterstitial(std::move(completed)); });
}

void AdsProvider::ShowBanner() {
    if (IsBannerDisplay()) return;
    if (_mediation.IsBannerReady()) {
        _mediation.ShowBanner();
        return;
    }
    // Repeated calls while a poll is waiting do not start a second chain.
    if (!_loadingBannerCoroutine.IsActive()) PollBanner();
}

// Each poll is a single delayed call that books the next one, so the chain ends by itself once a
// banner is ready or on display.
void AdsProvider::PollBanner() {
    _loadingBannerCoroutine = Engine::Tweens::DelayedCall(BannerPollSeconds, Guarded([](AdsProvider& self) {
                                                              self._loadingBannerCoroutine = Engine::Tween();
                                                              if (self.IsBannerDisplay()) return;
                                                              if (self._mediation.IsBannerReady()) {
                                                                  self._mediation.ShowBanner();
                                                                  return;
                                                              }
                                                              self.PollBanner();
                                                          }))
                                  .SetLink(_life);
}

void AdsProvider::HideBanner() {
    if (!IsBannerDisplay()) return;
    if (_loadingBannerCoroutine.IsActive()) _loadingBannerCoroutine.Kill();
    _loadingBannerCoroutine = Engine::Tween();
    _mediation.HideBanner();
}

void AdsProvider::RunOpenAd() {
    if (_isBlockNoAds) return;
    // Readiness is tested first because CanTimeRunOpenAd moves its timestamp: asking it with no
    // advertisement to show would restart the wait.
    if (_fallback.IsOpenAdReady() && CanTimeRunOpenAd()) _fallback.RunOpenAd();
}

// The span is measured from the previous check, whether that one passed or not. With a cooldown of
// 5, checks 4 and 8 seconds after construction are refused, and one at 14 seconds passes.
bool AdsProvider::CanTimeRunOpenAd() {
    const Engine::DateTime now = Engine::Clocks::UtcNow();
    const bool can = now.SecondsSince(_lastTimeRunOpenAd) > _adsConfig.FallbackSetting.OpenAdCooldown;
    _lastTimeRunOpenAd = now;
    return can;
}

}  // namespace Infrastructure
