#pragma once
#include "Engine/Scene/Component.h"

namespace Mechanics {

// A tower's placement and destroy particle effects.
class GridObjectVFXController : public Engine::Component {
public:
    virtual void PlayPlacementVFX() = 0;
    virtual void PlayDestroyVFX() = 0;
};

}  // namespace Mechanics
