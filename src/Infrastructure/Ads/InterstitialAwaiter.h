#pragma once
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Ads/IAdsProvider.h"

namespace Infrastructure {

// Requests an interstitial and waits until it is over: the port's completion, its "not shown",
// or, should neither come, the bound (unscaled seconds) after which the caller goes on anyway.
class InterstitialAwaiter {
public:
    InterstitialAwaiter() = delete;

    static constexpr double DefaultTimeoutSeconds = 60.0;

    static Engine::Task<AdShowResult> AwaitInterstitialAd(IAdsProvider& adsProvider, double timeoutSeconds = DefaultTimeoutSeconds,
                                                          Engine::CancellationToken token = {});
};

}  // namespace Infrastructure
