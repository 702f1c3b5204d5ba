#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// A pooled projectile's impact: plays the hit, waits for it to show, then resets to its idle look.
class IProjectile {
public:
    virtual ~IProjectile() = default;
    virtual Engine::Task<> Dispose() = 0;
};

}  // namespace Mechanics
