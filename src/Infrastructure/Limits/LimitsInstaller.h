#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// LimitsService as a single instance of its own class, made when first needed.
class LimitsInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
