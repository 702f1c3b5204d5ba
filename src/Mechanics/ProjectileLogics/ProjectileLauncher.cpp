/*
 * Flies a pooled copy of the projectile prefab to a target, one step per frame, then starts its
 * impact as a separate routine on the pool, which gets the copy back afterwards. The flight holds
 * Refs and tests them after each wait, because nodes can be destroyed while it is suspended.
 * Construct must have supplied the pool, or a launch ends with an error.
 */
#include "Mechanics/ProjectileLogics/ProjectileLauncher.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Mechanics/ProjectileLogics/IProjectile.h"
#include "Toolkit/Extensions/Values/QuaternionExtension.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Mechanics {

namespace {

constexpr float Pi = 3.14159265358979f;

Engine::Ref<Engine::Component> FindProjectile(const Engine::SceneNode& root) {
    // IProjectile is not a Component, so the cast crosses to the Component side of the same
    // object, which a Ref can hold. The root is tried before its children.
    if (auto* found = root.GetComponent<IProjectile>()) return Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(found));
    if (auto* found = root.GetComponentInChildren<IProjectile>(true))
        return Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(found));
    return {};
}

// Plays the impact, then hands the copy back; runs on after the flight's caller has moved on.
Engine::Task<> DisposeAndReturn(Engine::Ref<Engine::SceneNode> copy, Engine::Ref<Engine::Component> projectile,
                                Engine::Ref<Infrastructure::InjectedPool> pool, Engine::Prefab prefab) {
    // A copy whose projectile component is absent or gone skips the impact and goes straight back.
    if (auto* impact = dynamic_cast<IProjectile*>(projectile.Get())) co_await impact->Dispose();
    if (copy && pool) pool->Despawn(*copy, prefab);
}

glm::quat FacingMovement(const glm::vec3& direction, const glm::vec3& offsetDegrees) {
    // Multiplying on the right applies the offset in the already turned frame, about the
    // projectile's own axes.
    return Toolkit::LookRotation(direction) * glm::quat(glm::radians(offsetDegrees));
}

}  // namespace

void ProjectileLauncher::Construct(Infrastructure::InjectedPool& pool) { _pool = Engine::Ref<Infrastructure::InjectedPool>(pool); }

void ProjectileLauncher::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

Engine::Task<> ProjectileLauncher::LaunchProjectile(glm::vec3 from, Engine::Ref<Engine::SceneNode> to) {
    // Everything the flight needs is copied now: the launcher may be gone before it lands.
    const Engine::Ref<Infrastructure::InjectedPool> pool = _pool;
    const Engine::Prefab prefab = ProjectilePrefab;
    const float duration = Duration;
    const float arcHeight = ArcHeight;
    const ProjectileRotationMode rotationMode = RotationMode;
    const glm::vec3 spin = ConstantRotationSpeed;
    const glm::vec3 offset = RotationOffset;

    if (!pool) {
        Engine::Log::Error("[ProjectileLauncher] No pool on {0}; nothing is launched.", Node().Name());
        co_return;
    }
    const Engine::Ref<Engine::SceneNode> copy(pool->Spawn(prefab, from, nullptr, true));
    if (!copy) co_return;  // the pool has said why
    const Engine::Ref<Engine::Component> projectile = FindProjectile(*copy);

    // With no target at launch the shot rises and comes down at its starting point.
    glm::vec3 targetPosition = to ? to->Position() : from;
    glm::vec3 last = from;
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, so the division never sees zero and the copy is
    // placed on the target at once.
    while (elapsed < duration) {
        if (!copy) co_return;  // destroyed with its scene
        elapsed += Engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (to) targetPosition = to->Position();
        glm::vec3 position = from + (targetPosition - from) * t;
        // With Duration 0.5 and ArcHeight 2, 0.125 s gives t = 0.25 and a lift of about 1.41; 0.25
        // s gives the full 2.
        position.y += std::sin(Pi * t) * arcHeight;
        copy->SetPosition(position);

        switch (rotationMode) {
            case ProjectileRotationMode::None: break;
            case ProjectileRotationMode::Constant:
                copy->SetLocalRotation(copy->LocalRotation() * glm::quat(glm::radians(spin * Engine::Time::DeltaTime())));
                break;
            case ProjectileRotationMode::TowardsMovement: {
                const glm::vec3 moved = position - last;
                // The limit is on the squared length, so a step of about 0.01 units or less keeps
                // the previous rotation; a zero step has no direction to face.
                if (glm::dot(moved, moved) > 0.0001f) copy->SetRotation(FacingMovement(moved, offset));
                break;
            }
        }
        last = position;
        co_await Engine::NextFrame();
    }
    if (!copy) co_return;
    // The target may have moved during the last wait, so its position is read once more.
    if (to) targetPosition = to->Position();
    copy->SetPosition(targetPosition);

    // The pool that takes the copy back owns its impact, which outlives this flight.
    if (Infrastructure::InjectedPool* owner = pool.Get()) owner->StartRoutine(DisposeAndReturn(copy, projectile, pool, prefab));
}

}  // namespace Mechanics
