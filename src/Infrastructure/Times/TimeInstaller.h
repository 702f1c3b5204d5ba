#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// ITimeProvider as the game's clock and RealTimeWrapper, each a single instance.
class TimeInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
