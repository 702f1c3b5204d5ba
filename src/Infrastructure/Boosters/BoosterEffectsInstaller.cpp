/*
 * Registers each booster both as itself and as an IBooster, and the launcher as itself and as the
 * IBoosterLauncher.
 */
#include "Infrastructure/Boosters/BoosterEffectsInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Boosters/BoosterEffects.h"
#include "Infrastructure/Boosters/BoosterLauncher.h"
#include "Infrastructure/Cameras/CameraController.h"

namespace Infrastructure {

void BoosterEffectsInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<FirestormBooster, FirestormBooster, IBooster>().NonLazy();
    container.Bind<FreezeBooster, FreezeBooster, IBooster>().NonLazy();
    container.Bind<PowerUpBooster, PowerUpBooster, IBooster>().NonLazy();
    container.Bind<DoubleFireBooster, DoubleFireBooster, IBooster>().NonLazy();
    // The launcher's constructor collects the IBooster bindings once, so a booster has to be bound
    // before the launcher is created; a later one would not be found.
    container.Bind<BoosterLauncher, BoosterLauncher, IBoosterLauncher>().NonLazy();
}

}  // namespace Infrastructure
