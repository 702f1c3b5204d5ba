/*
 * Plays a unit's two particle bursts; the destroy burst is detached first, so that it outlives the
 * unit.
 */
#include "Mechanics/GridObjects/GridObjectVFXController.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/World/WorldSprites.h"

namespace Mechanics {

void GridObjectVFXController::PlayPlacementVFX() {
    if (Engine::ParticleBurst* burst = placementVFX.Get()) {
        burst->Node().SetActive(true);
        burst->Play();
    }
}

void GridObjectVFXController::PlayDestroyVFX() {
    Engine::ParticleBurst* burst = destroyVFX.Get();
    if (!burst) return;
    Engine::SceneNode& node = burst->Node();
    node.SetParent(nullptr, true);
    node.SetActive(true);
    burst->Play();
    // The delayed call holds a reference it can test, because the node may be gone before the
    // lifetime plus 0.1 seconds is over.
    const Engine::Ref<Engine::SceneNode> played(node);
    Engine::Tweens::DelayedCall(burst->Lifetime + 0.1f, [played] {
        if (played) Engine::Destroy(*played);
    });
}

}  // namespace Mechanics
