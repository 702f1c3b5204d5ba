/*
 * Loads the game rules, or takes ready ones, and binds them together with the class that applies
 * them. The config member is bound itself, so Config() and the container refer to the same object.
 */
#include "Infrastructure/Boots/GameRulesInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Boots/BootstrapGameRulesApplier.h"

#include <utility>

namespace Infrastructure {

GameRulesInstaller::GameRulesInstaller() : _gameRulesConfig(GameRulesConfig::Load()) {}

GameRulesInstaller::GameRulesInstaller(GameRulesConfig gameRulesConfig) : _gameRulesConfig(std::move(gameRulesConfig)) {}

void GameRulesInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<GameRulesConfig>(_gameRulesConfig);
    container.Bind<BootstrapGameRulesApplier>();
}

}  // namespace Infrastructure
