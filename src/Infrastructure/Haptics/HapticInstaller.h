#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Haptics/HapticService.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The haptics service, made when its first user is injected. Needs an Engine::IHapticsPlayer bound
// (the application binds the device's player).
class HapticInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<HapticService, IHapticService>(); }
};

}  // namespace Infrastructure
