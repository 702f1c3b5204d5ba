#pragma once
#include "Engine/Tasks/Task.h"

namespace Engine {
class SceneNode;
}

namespace Mechanics {

// What attacks and boosters can hit.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    // The point projectiles and beams aim at.
    virtual Engine::SceneNode& TargetHitPoint() const = 0;
    virtual bool IsTargetable() const = 0;
    virtual void SetTargetable(bool state) = 0;
    // Completes with the damage applied.
    virtual Engine::Task<int> TakeDamage(int amount) = 0;
};

}  // namespace Mechanics
