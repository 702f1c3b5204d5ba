/*
 * Registers two services in the container: the flight is resolved through its IPowerUpFlight
 * interface, while the mediator is bound under its own type and does not wait for a first request.
 */
#include "Infrastructure/PowerUps/PowerUpMediatorInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/PowerUps/PowerUpFlight.h"
#include "Infrastructure/PowerUps/PowerUpMediator.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

namespace Infrastructure {

void PowerUpMediatorInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<PowerUpFlight, IPowerUpFlight>();
    container.Bind<PowerUpMediator>().NonLazy();
}

}  // namespace Infrastructure
