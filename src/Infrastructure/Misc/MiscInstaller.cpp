/*
 * Lists the tick interfaces beside IUpdateService because the service raises its events from the
 * tick methods they declare.
 */
#include "Infrastructure/Misc/MiscInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Misc/UpdateService.h"

namespace Infrastructure {

void MiscInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<UpdateService, UpdateService, IUpdateService, Engine::ITickable, Engine::IFixedTickable, Engine::ILateTickable>();
}

}  // namespace Infrastructure
