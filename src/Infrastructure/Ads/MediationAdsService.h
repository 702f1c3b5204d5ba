#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Core/Event.h"
#include "Engine/Ports/AdsKits.h"
#include "Infrastructure/Ads/AdsConfig.h"

#include <array>
#include <functional>
#include <string>

namespace Infrastructure {

// The adapter over the mediation kit. A continuation is stored only when a show starts and is
// cleared when it runs, so a repeated close cannot run it twice.
class MediationAdsService final : public Engine::IDisposable {
public:
    static constexpr std::array<Engine::MediationAdType, 3> AD_TYPES{Engine::MediationAdType::Interstitial, Engine::MediationAdType::Banner,
                                                                     Engine::MediationAdType::RewardedVideo};

    using Inject = Engine::Deps<AdsConfig, Engine::IMediationAdKit>;
    MediationAdsService(const AdsConfig& config, Engine::IMediationAdKit& kit);
    ~MediationAdsService() override;

    Engine::EventSource<bool> OnBannerState;

    void Init();
    std::string GetKey() const;

    bool IsRewardedReady() const { return IsReady(Engine::MediationAdType::RewardedVideo); }
    bool IsInterstitialReady() const { return IsReady(Engine::MediationAdType::Interstitial); }
    bool IsBannerReady() const { return IsReady(Engine::MediationAdType::Banner); }
    bool IsBannerDisplay() const { return _isBannerDisplay; }

    // Whether the show started; only then is onCompleted kept, to run when the ad closes.
    bool RunRewarded(std::function<void()> onCompleted);
    bool RunInterstitial(std::function<void()> onCompleted);
    void ShowBanner();
    void HideBanner();

    void Dispose() override;

private:
    bool IsReady(Engine::MediationAdType type) const { return _kit.IsLoaded(type) && _kit.CanShow(type); }
    void CloseRewardedVideo(bool watched);
    void CloseInterstitial();

    bool _isTesting;
    MediationKeys _mediationKeys;
    Engine::IMediationAdKit& _kit;
    std::function<void()> _onRewardedCompleted;
    std::function<void()> _onInterstitialCompleted;
    bool _isBannerDisplay = false;
    bool _subscribed = false;
};

}  // namespace Infrastructure
