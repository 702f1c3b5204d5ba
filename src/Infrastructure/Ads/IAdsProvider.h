#pragma once
#include <concepts>
#include <functional>
#include <utility>

namespace Infrastructure {

// How a requested advertisement ended for the caller: Shown once it ran to its close (a
// rewarded one pays out then), NotShown when it could not be shown or was held back.
enum class AdShowResult { Shown, NotShown };

using AdCompletion = std::function<void(AdShowResult)>;

// The game's only way to advertisements. Completions run on the main thread, at most once per
// request, half a second of unscaled time after the advertisement closes. A request while
// nothing is ready calls nothing back: callers that wait test the readiness first.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    virtual bool IsBannerDisplay() const = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void Init() = 0;
    virtual void SetBlockOpenAds(bool isBlock) = 0;
    virtual void RunOpenAd() = 0;
    virtual void RunRewarded(AdCompletion onComplete) = 0;
    virtual void RunInterstitial(AdCompletion onComplete) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;

    // For callers that only go on afterwards, whatever the result.
    template <std::invocable F>
    void RunRewarded(F&& onComplete) {
        RunRewarded(Ignore(std::forward<F>(onComplete)));
    }
    template <std::invocable F>
    void RunInterstitial(F&& onComplete) {
        RunInterstitial(Ignore(std::forward<F>(onComplete)));
    }

private:
    template <class F>
    static AdCompletion Ignore(F&& onComplete) {
        return [callback = std::function<void()>(std::forward<F>(onComplete))](AdShowResult) {
            if (callback) callback();
        };
    }
};

}  // namespace Infrastructure
