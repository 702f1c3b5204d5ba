#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/ProjectileLogics/IProjectile.h"

namespace Infrastructure {
class ISoundService;
}

namespace Mechanics {

// A pooled shot. In flight only its model shows; on impact the impact effect and the animator
// play for DisposeDelay seconds, then it goes back to its idle look.
class Projectile : public Engine::Component, public IProjectile {
public:
    // Authored on the template.
    Engine::Ref<Engine::SceneNode> ImpactEffect;  // optional
    Engine::Ref<Engine::SceneNode> Model;
    Engine::Ref<Engine::Animator> ProjectileAnimator;  // optional
    float DisposeDelay = 0.0f;
    bool RotateImpactEffectToWorld = false;
    Infrastructure::SoundId SoundOnHit = Infrastructure::SoundId::Empty;

    void Construct(Infrastructure::ISoundService& soundService);
    void InjectDependencies(Engine::Container& container) override;

    Engine::Task<> Dispose() override;
    // Impact hidden, animator off, model at scale 1.
    void ResetProjectile();

protected:
    void Awake() override { ResetProjectile(); }

private:
    Infrastructure::ISoundService* _soundService = nullptr;
};

}  // namespace Mechanics
