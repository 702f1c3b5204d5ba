#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The round-driven interstitial, listening from container start to its disposal.
class InterstitialRoundLauncherInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
