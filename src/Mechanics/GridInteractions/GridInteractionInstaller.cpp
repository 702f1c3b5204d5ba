/*
 * Binds the classes that carry a player's gesture from input to a change on the board. The
 * interactor passes gestures to the resolver, which picks one of the executors. Both also take the
 * power model, and a reset by one reaches the other only when they are given the same instance.
 */
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/GridInteractions/TowerMerger.h"
#include "Mechanics/GridInteractions/TowerMover.h"
#include "Mechanics/GridInteractions/TowerSpawner.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

namespace Mechanics {

void GridInteractionInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<GridInteractor, IGridInteractor>();
    container.Bind<TowerActionResolver>();
    container.Bind<NextTowerPowerModel>();
    container.Bind<TowerSpawner>();
    container.Bind<TowerMover>();
    container.Bind<TowerMerger>();
    container.Bind<GridDestroyer>();
}

}  // namespace Mechanics
