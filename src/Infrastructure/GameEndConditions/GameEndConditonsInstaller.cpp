/*
 * Binds the end-condition handler in the given container, from which the handler's conditions
 * later fetch their services.
 */
#include "Infrastructure/GameEndConditions/GameEndConditonsInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"

namespace Infrastructure {

void GameEndConditonsInstaller::InstallBindings(Engine::Container& container) { container.Bind<GameEndConditionsHandler>(); }

}  // namespace Infrastructure
