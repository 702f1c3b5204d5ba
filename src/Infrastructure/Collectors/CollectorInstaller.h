#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The four counters, each a single instance of its own class, made when first needed.
class CollectorInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
