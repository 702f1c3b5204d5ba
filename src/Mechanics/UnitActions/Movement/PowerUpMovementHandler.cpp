#include "Mechanics/UnitActions/Movement/PowerUpMovementHandler.h"

#include "Engine/Scene/SceneNode.h"

namespace Mechanics {

Engine::Task<bool> PowerUpMovementHandler::OnEdgeWithPlayer() {
    // A destroyed component counts as none at once, before the death event below is raised.
    if (PowerUpObserver) Engine::Destroy(*PowerUpObserver);
    const bool result = co_await CrateMovementHandler::OnEdgeWithPlayer();
    co_return result;
}

}  // namespace Mechanics
