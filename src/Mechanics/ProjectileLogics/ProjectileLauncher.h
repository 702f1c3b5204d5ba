#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Task.h"
#include "Mechanics/ProjectileLogics/ProjectileRotationMode.h"

#include <glm/glm.hpp>

namespace Infrastructure {
class InjectedPool;
}

namespace Mechanics {

// Flies pooled projectiles on an arc: straight towards the target's current position, lifted by
// sin(pi t) * ArcHeight on the way. A target that is gone in flight is flown to where it was last
// seen, so the shot lands there harmlessly.
class ProjectileLauncher : public Engine::Component {
public:
    // Authored.
    Engine::Prefab ProjectilePrefab;
    float Duration = 0.5f;   // seconds of flight
    float ArcHeight = 2.0f;  // world units above the straight line at mid-flight
    ProjectileRotationMode RotationMode = ProjectileRotationMode::None;
    glm::vec3 ConstantRotationSpeed{0.0f, 180.0f, 0.0f};  // degrees per second, own axes
    glm::vec3 RotationOffset{0.0f};                       // degrees, after facing the movement

    void Construct(Infrastructure::InjectedPool& pool);
    void InjectDependencies(Engine::Container& container) override;

    // Completes on arrival; the impact then plays on by itself and the projectile returns to the pool.
    Engine::Task<> LaunchProjectile(glm::vec3 from, Engine::Ref<Engine::SceneNode> to);

private:
    Engine::Ref<Infrastructure::InjectedPool> _pool;
};

}  // namespace Mechanics
