#pragma once

namespace Mechanics {

// How a projectile turns while it flies.
enum class ProjectileRotationMode { None = 0, Constant = 1, TowardsMovement = 2 };

}  // namespace Mechanics
