#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Limits/LimitsService.h"

namespace Infrastructure {

// Hands the game rules' daily caps to the daily limit tracker at start-up.
class BootstrapGameRulesApplier {
public:
    using Inject = Engine::Deps<GameRulesConfig, LimitsService>;

    BootstrapGameRulesApplier(GameRulesConfig& config, LimitsService& limitsService) : _config(config), _limitsService(limitsService) {}

    void Apply();

private:
    GameRulesConfig& _config;
    LimitsService& _limitsService;
};

}  // namespace Infrastructure
