/*
 * Turns the ads port's callback-style interstitial request into a coroutine result: the callback
 * fills a shared slot, and the wait polls that slot and the clock.
 */
#include "Infrastructure/Ads/InterstitialAwaiter.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"

#include <memory>
#include <optional>

namespace Infrastructure {

Engine::Task<AdShowResult> InterstitialAwaiter::AwaitInterstitialAd(IAdsProvider& adsProvider, double timeoutSeconds,
                                                                    Engine::CancellationToken token) {
    // Shared with the callback, which may come after this wait gave up.
    auto result = std::make_shared<std::optional<AdShowResult>>();
    adsProvider.RunInterstitial(AdCompletion([result](AdShowResult shown) {
        // The first answer wins; a repeated callback changes nothing.
        if (!*result) *result = shown;
    }));
    const double start = Engine::Time::UnscaledTime();
    auto condition = [result, start, timeoutSeconds] {
        // With a start of 100 and a timeout of 60, the wait ends at the first check at or past
        // 160.
        return result->has_value() || Engine::Time::UnscaledTime() - start >= timeoutSeconds;
    };
    auto over = Engine::WaitUntil(condition, token);
    co_await over;
    // The slot decides here, not the clock, so an answer that lands just as the time runs out
    // still counts.
    if (!*result) {
        Engine::Log::Warning("[InterstitialAwaiter] No interstitial came back within {0} s; going on", timeoutSeconds);
        co_return AdShowResult::NotShown;
    }
    co_return **result;
}

}  // namespace Infrastructure
