#include "Infrastructure/Ads/AdsInstaller.h"

#include "Engine/Core/Log.h"
#include "Engine/Ports/AdsNetworkSettings.h"
#include "Infrastructure/Ads/AdsProvider.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"

namespace Infrastructure {

void AdsInstaller::InstallBindings(Engine::Container& container) {
    if (_advertising) {
        _config = AdsConfig::Load();
        if (!_config) Engine::Log::Warning("[Ads] No usable advertising settings in {0}: advertising is off", AdsConfig::AssetPath);
    }
    if (!_config) {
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
