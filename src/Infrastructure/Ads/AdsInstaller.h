#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The advertising port of the scene.
class AdsInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
