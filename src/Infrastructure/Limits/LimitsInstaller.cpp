/*
 * Registers the limits service with the container under its own class, with no separate interface.
 */
#include "Infrastructure/Limits/LimitsInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Limits/LimitsService.h"

namespace Infrastructure {

void LimitsInstaller::InstallBindings(Engine::Container& container) { container.Bind<LimitsService>(); }

}  // namespace Infrastructure
