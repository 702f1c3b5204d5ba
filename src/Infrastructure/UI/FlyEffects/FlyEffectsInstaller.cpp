/*
 * Binds the effect list first, then the controller whose constructor takes that list as its
 * dependency.
 */
#include "Infrastructure/UI/FlyEffects/FlyEffectsInstaller.h"

#include "Engine/Container/Container.h"

namespace Infrastructure {

void FlyEffectsInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<FlyEffectList>(_flyEffects);
    container.Bind<FlyEffectsController>();
}

}  // namespace Infrastructure
