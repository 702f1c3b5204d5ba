#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Ports/SimulatedAdKits.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <memory>
#include <optional>

namespace Infrastructure {

// The advertising port of the scene, on the two simulated networks. Without advertising (tests
// that do not ask for it) or without usable settings (said once in the log), IAdsProvider is the
// advertising-off provider.
class AdsInstaller final : public IInstaller {
public:
    explicit AdsInstaller(bool advertising = false) : _advertising(advertising) {}
    void InstallBindings(Engine::Container& container) override;

private:
    bool _advertising;
    std::optional<AdsConfig> _config;
    std::unique_ptr<Engine::SimulatedMediationKit> _mediationKit;
    std::unique_ptr<Engine::SimulatedFallbackKit> _fallbackKit;
};

}  // namespace Infrastructure
