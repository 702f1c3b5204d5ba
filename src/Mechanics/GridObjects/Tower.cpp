/*
 * Adds particle effects and its own registry entry to the base unit.
 */
#include "Mechanics/GridObjects/Tower.h"

#include "Infrastructure/Registries/GridObjectRegistry.h"

namespace Mechanics {

void Tower::PlayPlacementVFX() {
    if (VfxController) VfxController->PlayPlacementVFX();
}

Engine::Task<> Tower::Die() {
    // Repeats the base guard, because without it a second call would play the burst again.
    if (IsDying() || IsDestroyed()) co_return;
    if (VfxController) VfxController->PlayDestroyVFX();
    co_await GridObjectBase::Die();
}

void Tower::ListClassChain(Infrastructure::RegistryClassChain& chain) {
    chain.Add<Tower>(*this);
    GridObjectBase::ListClassChain(chain);
}

}  // namespace Mechanics
