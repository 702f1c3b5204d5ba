#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The four boosters (created at start, in button order) and their launcher.
class BoosterEffectsInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
