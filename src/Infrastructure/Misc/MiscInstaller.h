#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// Binds UpdateService to its interfaces and its own class; the container drives its ticks.
class MiscInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
