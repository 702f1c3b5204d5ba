#pragma once
#include "Engine/Scene/Object.h"
#include "Mechanics/UnitActions/Movement/CrateMovementHandler.h"

namespace Mechanics {

// A crate that carries a power-up: only a kill grants it. Breaking itself at the player's side it
// first takes away its power-up death observer, so its own death pays no power-up.
class PowerUpMovementHandler : public CrateMovementHandler {
public:
    // Authored: the crate's power-up death observer (on the same unit).
    Engine::Ref<Engine::Component> PowerUpObserver;

    Engine::Task<bool> OnEdgeWithPlayer() override;
};

}  // namespace Mechanics
