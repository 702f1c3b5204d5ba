/*
 * Registers one concrete controller behind each of two interfaces in the container it is given, so
 * code can depend on IEnemiesController or ITowersController alone.
 */
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/UnitsControl/DefaultTowersController.h"
#include "Mechanics/UnitsControl/EnemiesController.h"

namespace Mechanics {

void UnitsControlInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<EnemiesController, IEnemiesController>();
    container.Bind<DefaultTowersController, ITowersController>();
}

}  // namespace Mechanics
