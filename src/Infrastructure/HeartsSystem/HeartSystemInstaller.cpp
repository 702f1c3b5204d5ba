/*
 * Registers the heart refill under its own type and under the tick and dispose interfaces through
 * which the container drives it.
 */
#include "Infrastructure/HeartsSystem/HeartSystemInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/HeartsSystem/HeartSystem.h"

namespace Infrastructure {

void HeartSystemInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<HeartSystem, HeartSystem, Engine::ITickable, Engine::IDisposable>().NonLazy();
}

}  // namespace Infrastructure
