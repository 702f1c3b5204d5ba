/*
 * Registers the parts of the speed switch with the container, which joins them through their
 * declared dependencies.
 */
#include "Mechanics/SpeedUp/GameSpeedInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Mechanics/SpeedUp/GameSpeedPresenter.h"
#include "Mechanics/SpeedUp/GameplayScreenSpeedView.h"

namespace Mechanics {

void GameSpeedInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<GameplayScreenSpeedView, IGameSpeedView>();
    container.Bind<GameSpeedModel>();
    container.Bind<GameSpeedApplier, IGameSpeedApplier>();
    // Bound under its own type and under IGameSpeedSwitch, the interface through which SetCanApply
    // is reached.
    container.Bind<GameSpeedPresenter, GameSpeedPresenter, Infrastructure::IGameSpeedSwitch>().NonLazy();
}

}  // namespace Mechanics
