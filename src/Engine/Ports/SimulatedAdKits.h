#pragma once
#include "Engine/Ports/AdsKits.h"
#include "Engine/Ports/SimulatedAdNetwork.h"

#include <array>
#include <memory>

namespace Engine {

class Runtime;

// The mediation kit on this machine. Initialize starts a load of each type given that the
// settings allow (banners always); a load without fill tries again, and a shown ad's type loads
// again when it closes. Shows put the placeholder up; opened and closed come on later frames.
class SimulatedMediationKit final : public IMediationAdKit {
public:
    explicit SimulatedMediationKit(AdNetworkSettings settings);
    SimulatedMediationKit(AdNetworkSettings settings, Runtime& runtime);

    void SetTesting(bool testing) override;
    // An empty key takes the settings' key.
    void Initialize(std::string_view appKey, std::span<const MediationAdType> types) override;
    bool IsLoaded(MediationAdType type) const override;
    bool CanShow(MediationAdType type) const override;
    bool ShowRewardedVideo() override;
    bool ShowInterstitial() override;
    void ShowBanner(AdPosition position) override;
    void HideBanner() override;

    Event<>& RewardedVideoOpened() override { return _rewardedOpened; }
    Event<bool>& RewardedVideoClosed() override { return _rewardedClosed; }
    Event<>& InterstitialOpened() override { return _interstitialOpened; }
    Event<>& InterstitialClosed() override { return _interstitialClosed; }

    bool IsInitialized() const { return _initialized; }
    bool IsTesting() const { return _testing; }
    bool IsBannerShown() const { return _bannerShown; }
    SimulatedAdNetwork& Network() { return _network; }

private:
    struct Slot {
        bool Wanted = false;
        bool Loaded = false;
        SimulatedAdNetwork::LoadId Loading = 0;
    };
    Slot& SlotOf(MediationAdType type) { return _slots[static_cast<std::size_t>(type)]; }
    const Slot& SlotOf(MediationAdType type) const { return _slots[static_cast<std::size_t>(type)]; }
    void Load(MediationAdType type);
    bool Show(MediationAdType type);

    SimulatedAdNetwork _network;
    std::array<Slot, 3> _slots{};
    bool _initialized = false;
    bool _testing = false;
    bool _bannerShown = false;
    EventSource<> _rewardedOpened;
    EventSource<bool> _rewardedClosed;
    EventSource<> _interstitialOpened;
    EventSource<> _interstitialClosed;
};

// The fallback kit on this machine. Each load answers after the delay with a new ad object or an
// error ("No fill", a kind the settings turn off, a missing ad unit id); it never retries. A
// rewarded ad closed after its countdown raises Closed and then pays out. Ad objects may outlive
// the kit; they can then no longer show.
class SimulatedFallbackKit final : public IFallbackAdKit {
public:
    explicit SimulatedFallbackKit(AdNetworkSettings settings);
    SimulatedFallbackKit(AdNetworkSettings settings, Runtime& runtime);

    void Initialize(std::function<void()> onInitialized) override;
    void LoadRewarded(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IRewardedAd> onLoaded) override;
    void LoadInterstitial(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IInterstitialAd> onLoaded) override;
    void LoadAppOpen(std::string_view adUnitId, const AdRequest& request, AdLoadCallback<IAppOpenAd> onLoaded) override;
    std::shared_ptr<IBannerView> CreateBanner(std::string_view adUnitId, BannerSize size, AdPosition position) override;

    bool IsInitialized() const { return _initialized; }
    SimulatedAdNetwork& Network() { return *_network; }

private:
    template <class Ad, class Made>
    void Load(std::string_view adUnitId, bool enabled, const char* what, AdLoadCallback<Ad> onLoaded);

    // Shared so that ad objects can tell when the kit is gone.
    std::shared_ptr<SimulatedAdNetwork> _network;
    bool _initialized = false;
};

}  // namespace Engine
