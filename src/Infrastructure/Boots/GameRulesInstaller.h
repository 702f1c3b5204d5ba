#pragma once
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// Binds the game rules as a ready instance (the installer keeps it, so it must outlive the
// container) and the applier that hands them on.
class GameRulesInstaller final : public IInstaller {
public:
    // Loads the authored asset.
    GameRulesInstaller();
    explicit GameRulesInstaller(GameRulesConfig gameRulesConfig);

    void InstallBindings(Engine::Container& container) override;

    GameRulesConfig& Config() { return _gameRulesConfig; }

private:
    GameRulesConfig _gameRulesConfig;
};

}  // namespace Infrastructure
