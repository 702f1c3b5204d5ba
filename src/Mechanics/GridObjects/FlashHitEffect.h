#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// The hit flash and shake of a unit, on the unit's node; a unit without one skips it.
class FlashHitEffect : public Engine::Component {
public:
    // Completes when the flash, kick and shake have finished.
    virtual Engine::Task<> FlashAndShake() = 0;
};

}  // namespace Mechanics
