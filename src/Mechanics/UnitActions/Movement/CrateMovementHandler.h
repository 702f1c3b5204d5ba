#pragma once
#include "Mechanics/UnitActions/Movement/BasicMovementHandler.h"

namespace Mechanics {

// A crate walks like a basic enemy but never hurts a tower: when its next cell is one the player
// could build on, it breaks itself there by its own power, dying the ordinary way.
class CrateMovementHandler : public BasicMovementHandler {
public:
    Engine::Task<bool> Execute() override;
    // The crate's self-destruction at the player's side; completes with false.
    virtual Engine::Task<bool> OnEdgeWithPlayer();
};

}  // namespace Mechanics
