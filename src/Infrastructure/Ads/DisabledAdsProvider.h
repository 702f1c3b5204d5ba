#pragma once
#include "Infrastructure/Ads/IAdsProvider.h"

namespace Infrastructure {

// Advertising off (no usable advertising data): nothing is ever ready. An interstitial request
// completes at once as not shown, so flows that pass through one go on; a rewarded request calls
// nothing back, as when no advertisement is ready. Test doubles start from it and override what
// they script.
class DisabledAdsProvider : public IAdsProvider {
public:
    using IAdsProvider::RunInterstitial;
    using IAdsProvider::RunRewarded;

    bool IsBannerDisplay() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    bool IsInterstitialReady() const override { return false; }
    void Init() override {}
    void SetBlockOpenAds(bool isBlock) override {}
    void RunOpenAd() override {}
    void RunRewarded(AdCompletion onComplete) override {}
    void RunInterstitial(AdCompletion onComplete) override {
        if (onComplete) onComplete(AdShowResult::NotShown);
    }
    void HideBanner() override {}
    void ShowBanner() override {}
};

}  // namespace Infrastructure
