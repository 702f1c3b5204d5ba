#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// HeartSystem as a single instance made when the container starts, so the offline catch-up runs
// before the first screen and its tick every frame after.
class HeartSystemInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
