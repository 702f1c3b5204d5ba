#pragma once
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <optional>

namespace Infrastructure {

// The booster configuration (the shipped file, or the one given) and the stock and guide flags.
class BoosterInstaller final : public IInstaller {
public:
    BoosterInstaller() = default;
    explicit BoosterInstaller(RootBoosterConfig config) : _config(std::move(config)) {}

    void InstallBindings(Engine::Container& container) override;

private:
    std::optional<RootBoosterConfig> _config;
};

}  // namespace Infrastructure
