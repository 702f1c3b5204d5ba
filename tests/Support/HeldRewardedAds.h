#pragma once
#include "Infrastructure/Ads/IAdsProvider.h"

#include <utility>

namespace TestSupport {

// An advertising port that answers as the test says: rewarded advertisements are held until
// Finish; interstitials are never shown.
class HeldRewardedAds final : public Infrastructure::IAdsProvider {
public:
    using Infrastructure::IAdsProvider::RunInterstitial;
    using Infrastructure::IAdsProvider::RunRewarded;

    bool Ready = true;
    int Requests = 0;
    Infrastructure::AdCompletion Pending;

    bool IsBannerDisplay() const override { return false; }
    bool IsRewardedReady() const override { return Ready; }
    bool IsInterstitialReady() const override { return false; }
    void Init() override {}
    void SetBlockOpenAds(bool) override {}
    void RunOpenAd() override {}
    void RunRewarded(Infrastructure::AdCompletion onComplete) override {
        ++Requests;
        Pending = std::move(onComplete);
    }
    void RunInterstitial(Infrastructure::AdCompletion onComplete) override {
        if (onComplete) onComplete(Infrastructure::AdShowResult::NotShown);
    }
    void HideBanner() override {}
    void ShowBanner() override {}
    void Finish(Infrastructure::AdShowResult result) {
        Infrastructure::AdCompletion callback = std::move(Pending);
        Pending = nullptr;
        if (callback) callback(result);
    }
};

}  // namespace TestSupport
