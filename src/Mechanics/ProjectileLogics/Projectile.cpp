/*
 * Plays a projectile's impact and returns it to its idle look for reuse. Dispose starts the sound,
 * effect and animator together, waits DisposeDelay in scaled time, then calls ResetProjectile to
 * undo the visible changes.
 */
#include "Mechanics/ProjectileLogics/Projectile.h"

#include "Engine/Container/Container.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Sounds/ISoundService.h"

namespace Mechanics {

void Projectile::Construct(Infrastructure::ISoundService& soundService) { _soundService = &soundService; }

void Projectile::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void Projectile::ResetProjectile() {
    if (ProjectileAnimator) ProjectileAnimator->SetEnabled(false);
    if (ImpactEffect) ImpactEffect->SetActive(false);
    if (Model) Model->SetLocalScale(glm::vec3(1.0f));
}

Engine::Task<> Projectile::Dispose() {
    const Engine::Ref<Projectile> self(this);
    if (_soundService) _soundService->Play(SoundOnHit);
    if (ImpactEffect) {
        // The identity rotation stops the effect from taking on the projectile's heading; it is
        // set before the effect is shown.
        if (RotateImpactEffectToWorld) ImpactEffect->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ImpactEffect->SetActive(true);
    }
    if (ProjectileAnimator) ProjectileAnimator->SetEnabled(true);
    // With no delay the reset follows at once, in the same frame.
    if (DisposeDelay > 0.0f) co_await Engine::Delay(DisposeDelay, Engine::TimeKind::Scaled);
    if (!self) co_return;  // the pool went with its scene
    ResetProjectile();
}

}  // namespace Mechanics
