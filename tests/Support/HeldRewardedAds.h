#pragma once
// An advertising port whose rewarded advertisement is ready as the test says and ends only when
// the test finishes it; interstitials are never shown.
#include "Infrastructure/Ads/DisabledAdsProvider.h"

#include <utility>

namespace TestSupport {

class HeldRewardedAds final : public Infrastructure::DisabledAdsProvider {
public:
    using DisabledAdsProvider::RunRewarded;

    bool Ready = true;
    int Requests = 0;
    Infrastructure::AdCompletion Pending;

    bool IsRewardedReady() const override { return Ready; }
    void RunRewarded(Infrastructure::AdCompletion onComplete) override {
        ++Requests;
        Pending = std::move(onComplete);
    }
    void Finish(Infrastructure::AdShowResult result) {
        Infrastructure::AdCompletion callback = std::move(Pending);
        Pending = nullptr;
        if (callback) callback(result);
    }
};

}  // namespace TestSupport
