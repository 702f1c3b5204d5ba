#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The power-up service, made when the container starts so its Instance is there before any level.
class PowerUpMediatorInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
