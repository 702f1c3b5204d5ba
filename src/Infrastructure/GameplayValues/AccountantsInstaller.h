#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The turn, score and coin counters of a level.
class AccountantsInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
