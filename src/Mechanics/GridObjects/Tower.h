#pragma once
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/GridObjectVFXController.h"

namespace Mechanics {

// The player's unit.
class Tower : public GridObjectBase {
public:
    // Authored: its placement and destroy particle effects (optional).
    Engine::Ref<GridObjectVFXController> VfxController;

    void PlayPlacementVFX();
    Engine::Task<> Die() override;
    void ListClassChain(Infrastructure::RegistryClassChain& chain) override;
};

}  // namespace Mechanics
