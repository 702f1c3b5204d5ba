/*
 * Drives a mediation kit that shows rewarded videos, interstitials and a banner. Init configures
 * the kit and hooks its two close events; a Run call then shows an ad and stores the caller's
 * continuation, which the matching close event takes out and runs. Banner calls go straight to the
 * kit and announce the new state. Dispose unhooks the events and drops pending continuations
 * without running them.
 */
#include "Infrastructure/Ads/MediationAdsService.h"

#include "Infrastructure/Ads/AdsPlatform.h"

#include <utility>

namespace Infrastructure {

MediationAdsService::MediationAdsService(const AdsConfig& config, Engine::IMediationAdKit& kit)
    : _isTesting(config.IsTesting), _mediationKeys(config.MediationSetting), _kit(kit) {}

MediationAdsService::~MediationAdsService() { Dispose(); }

void MediationAdsService::Init() {
    _kit.SetTesting(_isTesting);
    _kit.Initialize(GetKey(), AD_TYPES);
    // A repeated Init sets up the kit again but must not subscribe twice, or each close would
    // arrive twice.
    if (_subscribed) return;
    _kit.RewardedVideoClosed().Add(this, &MediationAdsService::CloseRewardedVideo);
    _kit.InterstitialClosed().Add(this, &MediationAdsService::CloseInterstitial);
    _subscribed = true;
}

std::string MediationAdsService::GetKey() const {
    switch (CurrentAdsPlatform()) {
        case AdsPlatform::Ios: return _mediationKeys.Ios;
        case AdsPlatform::Android: return _mediationKeys.Android;
        case AdsPlatform::Other: break;
    }
    return _mediationKeys.Desktop;
}

bool MediationAdsService::RunRewarded(std::function<void()> onCompleted) {
    // The kit is asked to show only an ad that is loaded and allowed; on false, onCompleted is
    // neither kept nor run.
    if (!IsRewardedReady() || !_kit.ShowRewardedVideo()) return false;
    _onRewardedCompleted = std::move(onCompleted);
    return true;
}

bool MediationAdsService::RunInterstitial(std::function<void()> onCompleted) {
    if (!IsInterstitialReady() || !_kit.ShowInterstitial()) return false;
    _onInterstitialCompleted = std::move(onCompleted);
    return true;
}

// Closed early or watched to the end alike: the player sat through it.
void MediationAdsService::CloseRewardedVideo(bool) {
    // The slot is emptied before the call, so a continuation that starts another video can store
    // its own without losing it afterwards.
    std::function<void()> completed = std::exchange(_onRewardedCompleted, nullptr);
    if (completed) completed();
}

void MediationAdsService::CloseInterstitial() {
    std::function<void()> completed = std::exchange(_onInterstitialCompleted, nullptr);
    if (completed) completed();
}

void MediationAdsService::ShowBanner() {
    _kit.ShowBanner(Engine::AdPosition::Bottom);
    // Set before the event, so a listener that asks IsBannerDisplay gets the new state.
    _isBannerDisplay = true;
    OnBannerState.Raise(true);
}

void MediationAdsService::HideBanner() {
    _kit.HideBanner();
    _isBannerDisplay = false;
    OnBannerState.Raise(false);
}

void MediationAdsService::Dispose() {
    // The destructor calls this too; after an earlier Dispose the flag makes that pass do nothing.
    if (!_subscribed) return;
    _kit.RewardedVideoClosed().Remove(this, &MediationAdsService::CloseRewardedVideo);
    _kit.InterstitialClosed().Remove(this, &MediationAdsService::CloseInterstitial);
    _subscribed = false;
    _onRewardedCompleted = nullptr;
    _onInterstitialCompleted = nullptr;
}

}  // namespace Infrastructure
