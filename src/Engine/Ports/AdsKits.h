#pragma once
#include "Engine/Core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The two advertising kits the game's ads port sits on. Every answer and event of a kit comes on
// the main thread on a later frame than the call that caused it, never inside that call.

enum class AdPosition { Top, Bottom };

// Why an ad did not load or show.
struct AdError {
    std::string Message;
};

// What a watched rewarded ad pays out.
struct AdReward {
    std::string Type;
    double Amount = 0;
};

// ---- Mediation kit ----

enum class MediationAdType { Interstitial, Banner, RewardedVideo };

// A mediation kit: once initialised for some ad types it loads one ad of each type by itself and
// loads the next after each one closes. Readiness is polled.
class IMediationAdKit {
public:
    virtual ~IMediationAdKit() = default;

    virtual void SetTesting(bool testing) = 0;
    virtual void Initialize(std::string_view appKey, std::span<const MediationAdType> types) = 0;

    virtual bool IsLoaded(MediationAdType type) const = 0;
    // Loaded, and nothing stands in the way of showing it now.
    virtual bool CanShow(MediationAdType type) const = 0;

    // Whether the show started; only then do the type's opened and closed events follow.
    virtual bool ShowRewardedVideo() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual void ShowBanner(AdPosition position) = 0;
    virtual void HideBanner() = 0;

    virtual Event<>& RewardedVideoOpened() = 0;
    // Carries whether the video was watched to its end.
    virtual Event<bool>& RewardedVideoClosed() = 0;
    virtual Event<>& InterstitialOpened() = 0;
    virtual Event<>& InterstitialClosed() = 0;
};

// ---- Fallback kit ----

// Targeting sent with a fallback load.
struct AdRequest {
    std::vector<std::string> Keywords;
};

// A loaded full-screen ad of the fallback kit; it shows once.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;

    virtual bool CanShowAd() const = 0;
    // Releases the ad: it raises nothing more, and leaves the screen if it is on it.
    virtual void Destroy() = 0;

    virtual Event<>& Opened() = 0;
    virtual Event<>& Closed() = 0;
    virtual Event<const AdError&>& FailedToShow() = 0;
    virtual Event<>& Clicked() = 0;
};

class IRewardedAd : public IFullScreenAd {
public:
    // onReward runs right after Closed, and only when the ad was watched to its end.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class IInterstitialAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

class IAppOpenAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

enum class BannerSize { Standard };

class IBannerView {
public:
    virtual ~IBannerView() = default;
    // Shows the banner once it has loaded.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// A load answers with the ad, or with no ad and an error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

// A fallback kit: ads are loaded on request, one ad object per load.
class IFallbackAdKit {
public:
    virtual ~IFallbackAdKit() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;

    virtual void LoadRewarded(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IRewardedAd> onLoaded) = 0;
    virtual void LoadInterstitial(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IInterstitialAd> onLoaded) = 0;
    virtual void LoadAppOpen(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IAppOpenAd> onLoaded) = 0;
    virtual std::shared_ptr<IBannerView> CreateBanner(std::string_view adUnitId, BannerSize size, AdPosition position) = 0;
};

}  // namespace Engine
