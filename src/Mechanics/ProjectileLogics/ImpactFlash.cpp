/*
 * Animates two shapes in LateUpdate, one by age and one by height and impact progress. Both scale
 * from the size taken in Awake, so changes do not build up from frame to frame.
 */
#include "Mechanics/ProjectileLogics/ImpactFlash.h"

#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>

namespace Mechanics {

void ImpactFlash::Awake() {
    if (!Shape) return;
    _baseSize = Shape->Size;
    _baseAlpha = Shape->Colour.A;
}

void ImpactFlash::LateUpdate() {
    if (!Shape) return;
    _age += Engine::Time::DeltaTime();
    const float t = Lifetime > 0.0f ? std::clamp(_age / Lifetime, 0.0f, 1.0f) : 1.0f;
    // Grows from 0.6 to 1.4 times the base size over the lifetime.
    Shape->Size = _baseSize * (0.6f + 0.8f * t);
    Shape->Colour.A = _baseAlpha * (1.0f - t);
    Shape->Flash = 1.0f - t;
}

void ProjectileLook::Awake() {
    if (Shape) _baseSize = Shape->Size;
}

void ProjectileLook::LateUpdate() {
    if (!Shape) return;
    // At height 2 and 0.25 per unit the scale is 1.5; halfway through the impact it is 0.75.
    float scale = 1.0f + std::max(0.0f, Node().Position().y) * SizePerHeight;
    if (ImpactAnimator && ImpactAnimator->Enabled() && ImpactAnimator->HasController()) {
        const float t = std::clamp(ImpactAnimator->GetCurrentStateInfo().NormalizedTime, 0.0f, 1.0f);
        scale *= 1.0f - t;
    }
    Shape->Size = _baseSize * scale;
}

}  // namespace Mechanics
