/*
 * Binds the advertising side of the container in one of two shapes. When advertising is asked for
 * and its settings load, it builds the two simulated kits, binds them with the services over them
 * and puts AdsProvider behind IAdsProvider. Otherwise DisabledAdsProvider takes that place and no
 * kit is built. The installer owns the settings and the kits as members.
 */
#include "Infrastructure/Ads/AdsInstaller.h"

#include "Engine/Core/Log.h"
#include "Engine/Ports/AdsNetworkSettings.h"
#include "Infrastructure/Ads/AdsProvider.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"

namespace Infrastructure {

void AdsInstaller::InstallBindings(Engine::Container& container) {
    std::optional<AdsConfig> loaded;
    if (_advertising) {
        loaded = AdsConfig::Load();
        if (!loaded) Engine::Log::Warning("[Ads] No usable advertising settings in {0}: advertising is off", AdsConfig::AssetPath);
    }
    // The settings are bound either way: the round-driven interstitial reads its rhythm from them.
    _config = loaded.value_or(AdsConfig{});
    // Reached when advertising was not asked for as well as when loading failed; the bound
    // settings then hold the defaults, 5 rounds and a cooldown of 40.
    if (!loaded) {
        container.BindInstance<AdsConfig>(*_config);
        container.Bind<DisabledAdsProvider, IAdsProvider>();
        return;
    }
    const Engine::AdNetworksConfig networks = Engine::AdNetworksConfig::Load();
    _mediationKit = std::make_unique<Engine::SimulatedMediationKit>(networks.Mediation);
    _fallbackKit = std::make_unique<Engine::SimulatedFallbackKit>(networks.Fallback);
    container.BindInstance<AdsConfig>(*_config);
    container.BindInstance<Engine::SimulatedMediationKit, Engine::IMediationAdKit>(*_mediationKit);
    container.BindInstance<Engine::SimulatedFallbackKit, Engine::IFallbackAdKit>(*_fallbackKit);
    container.Bind<MediationAdsService>();
    container.Bind<FallbackAdsService>();
    container.Bind<AdsProvider, IAdsProvider, AdsProvider>();
}

}  // namespace Infrastructure
