#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

namespace Engine {
class ParticleBurst;
}

namespace Mechanics {

// A tower's placement and destroy particle effects; either may be missing.
class GridObjectVFXController : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleBurst> placementVFX;
    Engine::Ref<Engine::ParticleBurst> destroyVFX;

    virtual void PlayPlacementVFX();
    // The burst leaves the unit (which goes soon) and clears itself away when it has played.
    virtual void PlayDestroyVFX();
};

}  // namespace Mechanics
