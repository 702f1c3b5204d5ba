/*
 * Simulates both advertising kits on top of SimulatedAdNetwork, which handles the loads, the
 * full-screen placeholder and the posted callbacks. The mediation kit keeps one slot per ad type
 * and refills it by itself after a show or an unfilled load. The fallback kit answers each request
 * with a new ad object, which then runs its own show through Present. Opened events and refusals
 * go through Post, so a caller does not hear of them inside its own call. Fallback ads and banners
 * hold the network weakly and check for it before use.
 */
#include "Engine/Ports/SimulatedAdKits.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <fmt/format.h>

#include <cctype>
#include <string>
#include <utility>

namespace Engine {

namespace {

const char* TypeName(MediationAdType type) {
    switch (type) {
        case MediationAdType::Interstitial: return "interstitial";
        case MediationAdType::Banner: return "banner";
        case MediationAdType::RewardedVideo: return "rewarded video";
    }
    // Reached just for a value outside the enumeration; it keeps the log line printable.
    return "ad";
}

const char* PositionName(AdPosition position) { return position == AdPosition::Top ? "top" : "bottom"; }

// Changes the first letter alone, so "app open" becomes "App open". The cast to unsigned char is
// needed because std::toupper is undefined for negative values.
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// A full-screen ad of the fallback kit: it shows once, and the kit's network may go before it.
template <class Interface>
class FallbackAd : public Interface, public std::enable_shared_from_this<FallbackAd<Interface>> {
public:
    FallbackAd(std::weak_ptr<SimulatedAdNetwork> network, std::string networkName, std::string kind)
        : _network(std::move(network)), _networkName(std::move(networkName)), _kind(std::move(kind)) {}

    bool CanShowAd() const override { return WhyNot() == nullptr; }

    // May be called repeatedly. The flag is set before anything else, so callbacks already posted
    // or held by the network find it and raise nothing.
    void Destroy() override {
        if (_destroyed) return;
        _destroyed = true;
        if (auto network = _network.lock(); network && _showId) network->DismissPlaceholder(_showId);
        _showId = 0;
        _opened.Clear();
        _closed.Clear();
        _failed.Clear();
        _clicked.Clear();
    }

    Event<>& Opened() override { return _opened; }
    Event<>& Closed() override { return _closed; }
    Event<const AdError&>& FailedToShow() override { return _failed; }
    Event<>& Clicked() override { return _clicked; }

protected:
    // Shows the placeholder; afterClosed(watched) runs right after Closed.
    void Present(std::function<void(bool watched)> afterClosed) {
        const auto network = _network.lock();
        auto self = this->shared_from_this();
        if (const char* why = WhyNot()) {
            Log::Warning("[Ads] {0}: {1} ad not shown: {2}", _networkName, _kind, why);
            // The failure is posted so that FailedToShow comes after Show has returned. With the
            // network gone there is nothing to post on, and the warning is the sole trace.
            if (network)
                network->Post([self, message = std::string(why)] {
                    if (!self->_destroyed) self->_failed.Raise(AdError{message});
                });
            return;
        }
        // Never reset: a second Show ends in the refusal above, even after the first one has
        // closed.
        _used = true;
        _showId = network->ShowPlaceholder(
            _kind,
            [self, afterClosed = std::move(afterClosed)](bool watched) {
                // The placeholder is finished, so its id is forgotten; a Destroy from a Closed
                // handler then has nothing to dismiss.
                self->_showId = 0;
                if (self->_destroyed) return;
                self->_closed.Raise();
                // A Closed handler may have destroyed the ad: then nothing more comes.
                if (afterClosed && !self->_destroyed) afterClosed(watched);
            },
            [self] {
                if (!self->_destroyed) self->_clicked.Raise();
            });
        network->Post([self] {
            if (!self->_destroyed) self->_opened.Raise();
        });
    }

private:
    // Gives the first reason that stands in the way, or null when the ad can show. The network is
    // tested first because the last test uses it, and Present relies on a null answer to mean that
    // its own network pointer is valid.
    const char* WhyNot() const {
        const auto network = _network.lock();
        if (!network) return "the kit is gone";
        if (_destroyed) return "the ad was destroyed";
        if (_used) return "the ad was shown already";
        if (network->IsShowing()) return "another ad is on screen";
        return nullptr;
    }

    std::weak_ptr<SimulatedAdNetwork> _network;
    std::string _networkName;
    std::string _kind;
    bool _used = false;
    bool _destroyed = false;
    // Zero means that no placeholder of this ad is on screen.
    SimulatedAdNetwork::ShowId _showId = 0;
    EventSource<> _opened;
    EventSource<> _closed;
    EventSource<const AdError&> _failed;
    EventSource<> _clicked;
};

class FallbackRewardedAd final : public FallbackAd<IRewardedAd> {
public:
    using FallbackAd::FallbackAd;
    void Show(std::function<void(const AdReward&)> onReward) override {
        // A video closed early raises Closed and pays nothing; one watched to the end pays a fixed
        // amount of 1.
        Present([onReward = std::move(onReward)](bool watched) {
            if (watched && onReward) onReward(AdReward{"Reward", 1});
        });
    }
};

class FallbackInterstitialAd final : public FallbackAd<IInterstitialAd> {
public:
    using FallbackAd::FallbackAd;
    // The empty function means that nothing follows Closed.
    void Show() override { Present({}); }
};

class FallbackAppOpenAd final : public FallbackAd<IAppOpenAd> {
public:
    using FallbackAd::FallbackAd;
    void Show() override { Present({}); }
};

// A banner strip of the fallback kit; it only keeps its state (nothing asks for banners).
class FallbackBannerView final : public IBannerView {
public:
    FallbackBannerView(std::weak_ptr<SimulatedAdNetwork> network, std::string networkName, std::string adUnitId, AdPosition position)
        : _network(std::move(network)), _networkName(std::move(networkName)), _adUnitId(std::move(adUnitId)), _position(position) {}
    // The load callback captures a bare this, so a pending load has to be cancelled before the
    // view goes away.
    ~FallbackBannerView() override { CancelLoad(); }
    FallbackBannerView(const FallbackBannerView&) = delete;
    FallbackBannerView& operator=(const FallbackBannerView&) = delete;

    void LoadAd(const AdRequest&) override {
        const auto network = _network.lock();
        const char* why = !network ? "the kit is gone" : _destroyed ? "it was destroyed" : _adUnitId.empty() ? "no ad unit id" : nullptr;
        if (why) {
            Log::Warning("[Ads] {0}: banner not loaded: {1}", _networkName, why);
            return;
        }
        // At most one load is pending per view; a new request replaces the one still under way.
        CancelLoad();
        _loading = network->StartLoad("banner", [this](bool filled) {
            _loading = 0;
            _loaded = filled;
            // A Hide made during the load is respected: the banner stays loaded but unseen until
            // Show.
            if (filled && !_hidden) SetVisible(true);
        });
    }
    // Before the load has answered this just clears the hidden flag, and the load callback then
    // makes the banner visible.
    void Show() override {
        _hidden = false;
        if (_loaded && !_destroyed) SetVisible(true);
    }
    void Hide() override {
        _hidden = true;
        SetVisible(false);
    }
    void Destroy() override {
        CancelLoad();
        SetVisible(false);
        _destroyed = true;
    }

private:
    void CancelLoad() {
        if (auto network = _network.lock(); network && _loading) network->CancelLoad(_loading);
        _loading = 0;
    }
    void SetVisible(bool visible) {
        // Repeated calls with the same state stop here, so each log line marks a real change.
        if (_visible == visible) return;
        _visible = visible;
        if (visible)
            Log::Info("[Ads] {0}: banner shown at the {1}", _networkName, PositionName(_position));
        else
            Log::Info("[Ads] {0}: banner hidden", _networkName);
    }

    std::weak_ptr<SimulatedAdNetwork> _network;
    std::string _networkName;
    std::string _adUnitId;
    AdPosition _position;
    SimulatedAdNetwork::LoadId _loading = 0;
    bool _loaded = false;
    bool _hidden = false;
    bool _visible = false;
    bool _destroyed = false;
};

}  // namespace

// ---- Mediation ----

SimulatedMediationKit::SimulatedMediationKit(AdNetworkSettings settings) : SimulatedMediationKit(std::move(settings), Runtime::Current()) {}

SimulatedMediationKit::SimulatedMediationKit(AdNetworkSettings settings, Runtime& runtime) : _network(std::move(settings), runtime) {}

void SimulatedMediationKit::SetTesting(bool testing) {
    _testing = testing;
    Log::Info("[Ads] {0}: test mode {1}", _network.Name(), testing ? "on" : "off");
}

void SimulatedMediationKit::Initialize(std::string_view appKey, std::span<const MediationAdType> types) {
    // One initialisation counts; types named in a later call are not added.
    if (_initialized) {
        Log::Warning("[Ads] {0}: initialised already", _network.Name());
        return;
    }
    // The key is only checked for presence: it is never logged.
    if (appKey.empty() && _network.Settings().AppKey.empty()) Log::Warning("[Ads] {0}: no application key is set", _network.Name());
    _initialized = true;
    Log::Info("[Ads] {0}: initialised", _network.Name());
    for (MediationAdType type : types) {
        Slot& slot = SlotOf(type);
        // A type listed twice gets a single load.
        if (slot.Wanted) continue;
        const AdNetworkSettings& settings = _network.Settings();
        // A type that is turned off never starts a load, so IsLoaded stays false for it. Banners
        // have no such switch.
        if ((type == MediationAdType::RewardedVideo && !settings.RewardedEnabled) ||
            (type == MediationAdType::Interstitial && !settings.InterstitialEnabled)) {
            Log::Info("[Ads] {0}: {1} ads are turned off", _network.Name(), TypeName(type));
            continue;
        }
        slot.Wanted = true;
        Load(type);
    }
}

// Starts a load for the slot and keeps its id until the answer comes. An unfilled load starts the
// next one from its own callback, so the retries are paced by the network's load delay.
void SimulatedMediationKit::Load(MediationAdType type) {
    SlotOf(type).Loading = _network.StartLoad(TypeName(type), [this, type](bool filled) {
        Slot& slot = SlotOf(type);
        slot.Loading = 0;
        // A mediation kit keeps looking for an ad by itself.
        if (filled)
            slot.Loaded = true;
        else
            Load(type);
    });
}

bool SimulatedMediationKit::IsLoaded(MediationAdType type) const { return SlotOf(type).Loaded; }

bool SimulatedMediationKit::CanShow(MediationAdType type) const {
    if (!_initialized || !SlotOf(type).Loaded) return false;
    // Full-screen ads exclude each other because they share the network's one placeholder; a
    // banner does not use it and may show alongside.
    return type == MediationAdType::Banner || !_network.IsShowing();
}

bool SimulatedMediationKit::ShowRewardedVideo() { return Show(MediationAdType::RewardedVideo); }

bool SimulatedMediationKit::ShowInterstitial() { return Show(MediationAdType::Interstitial); }

bool SimulatedMediationKit::Show(MediationAdType type) {
    if (!CanShow(type)) {
        Log::Warning("[Ads] {0}: no {1} ready to show", _network.Name(), TypeName(type));
        return false;
    }
    // The ad is used up when the show starts, so IsLoaded is false while it is on screen and until
    // the next load fills.
    SlotOf(type).Loaded = false;
    const bool rewarded = type == MediationAdType::RewardedVideo;
    _network.ShowPlaceholder(rewarded ? "Rewarded video" : "Interstitial", [this, type, rewarded](bool watched) {
        // The next load starts before the closed event is raised, so a handler of that event
        // already finds the replacement under way.
        Load(type);
        if (rewarded)
            _rewardedClosed.Raise(watched);
        else
            _interstitialClosed.Raise();
    });
    _network.Post([this, rewarded] {
        if (rewarded)
            _rewardedOpened.Raise();
        else
            _interstitialOpened.Raise();
    });
    return true;
}

// Unlike a full-screen show, this leaves the slot loaded, so the banner can come back after
// HideBanner without a new load. While it is visible a further call is ignored, even with another
// position.
void SimulatedMediationKit::ShowBanner(AdPosition position) {
    if (_bannerShown) return;
    if (!CanShow(MediationAdType::Banner)) {
        Log::Warning("[Ads] {0}: no banner ready to show", _network.Name());
        return;
    }
    _bannerShown = true;
    Log::Info("[Ads] {0}: banner shown at the {1}", _network.Name(), PositionName(position));
}

void SimulatedMediationKit::HideBanner() {
    if (!_bannerShown) return;
    _bannerShown = false;
    Log::Info("[Ads] {0}: banner hidden", _network.Name());
}

// ---- Fallback ----

SimulatedFallbackKit::SimulatedFallbackKit(AdNetworkSettings settings) : SimulatedFallbackKit(std::move(settings), Runtime::Current()) {}

// The network is held by a shared pointer so that ads and banners can watch it weakly and notice
// when the kit is gone.
SimulatedFallbackKit::SimulatedFallbackKit(AdNetworkSettings settings, Runtime& runtime)
    : _network(std::make_shared<SimulatedAdNetwork>(std::move(settings), runtime)) {}

// A missing key is reported but does not stop initialisation. Calling again posts the new callback
// too, while the log line appears once.
void SimulatedFallbackKit::Initialize(std::function<void()> onInitialized) {
    if (_network->Settings().AppKey.empty()) Log::Warning("[Ads] {0}: no application key is set", _network->Name());
    if (!_initialized) Log::Info("[Ads] {0}: initialised", _network->Name());
    _initialized = true;
    _network->Post(std::move(onInitialized));
}

// Common path of the three loads: Ad is the interface the caller sees and Made the class created
// for it. A refusal and an unfilled load both answer with a null ad and an error, so the caller
// handles them alike.
template <class Ad, class Made>
void SimulatedFallbackKit::Load(std::string_view adUnitId, bool enabled, const char* what, AdLoadCallback<Ad> onLoaded) {
    const std::string& name = _network->Name();
    std::string refusal;
    // The missing id is tested first, so it is the reason given when the kind is turned off as
    // well.
    if (adUnitId.empty())
        refusal = "No ad unit id";
    else if (!enabled)
        refusal = fmt::format("{0} ads are turned off", Capitalised(what));
    if (!refusal.empty()) {
        Log::Warning("[Ads] {0}: {1} ad not loaded: {2}", name, what, refusal);
        _network->Post([onLoaded = std::move(onLoaded), refusal] {
            if (onLoaded) onLoaded(nullptr, AdError{refusal});
        });
        return;
    }
    // The callback is kept by the network itself; a shared pointer in it would make the network
    // own itself for as long as the load is pending.
    std::weak_ptr<SimulatedAdNetwork> network = _network;
    // The name is copied into the callback, while what stays a bare pointer, which holds because
    // the callers pass string literals.
    _network->StartLoad(fmt::format("{0} ad", what), [network, name, what, onLoaded = std::move(onLoaded)](bool filled) {
        if (!onLoaded) return;
        if (!filled) {
            onLoaded(nullptr, AdError{"No fill"});
            return;
        }
        onLoaded(std::make_shared<Made>(network, name, Capitalised(what)), std::nullopt);
    });
}

void SimulatedFallbackKit::LoadRewarded(std::string_view adUnitId, const AdRequest&, AdLoadCallback<IRewardedAd> onLoaded) {
    Load<IRewardedAd, FallbackRewardedAd>(adUnitId, _network->Settings().RewardedEnabled, "rewarded", std::move(onLoaded));
}

void SimulatedFallbackKit::LoadInterstitial(std::string_view adUnitId, const AdRequest&, AdLoadCallback<IInterstitialAd> onLoaded) {
    Load<IInterstitialAd, FallbackInterstitialAd>(adUnitId, _network->Settings().InterstitialEnabled, "interstitial", std::move(onLoaded));
}

void SimulatedFallbackKit::LoadAppOpen(std::string_view adUnitId, const AdRequest&, AdLoadCallback<IAppOpenAd> onLoaded) {
    // App open ads have no switch in the settings, so just a missing ad unit id can refuse them.
    Load<IAppOpenAd, FallbackAppOpenAd>(adUnitId, true, "app open", std::move(onLoaded));
}

std::shared_ptr<IBannerView> SimulatedFallbackKit::CreateBanner(std::string_view adUnitId, BannerSize, AdPosition position) {
    // An empty ad unit id is accepted here; the view reports it when LoadAd is called.
    return std::make_shared<FallbackBannerView>(_network, _network->Name(), std::string(adUnitId), position);
}

}  // namespace Engine
