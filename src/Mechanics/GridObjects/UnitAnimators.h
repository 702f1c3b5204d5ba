#pragma once
#include "Engine/Animation/AnimatorController.h"

#include <span>
#include <string>
#include <string_view>

namespace Mechanics {

// A unit's death waits for its "Unit_Die" clip, entered on "Die" from any other state.
std::span<const Engine::AnimatorNeed> UnitAnimatorNeeds();

// Idle (looping), Attack (back to Idle), Move (looping) and Die: what the shipped files hold.
Engine::AnimatorController DefaultUnitAnimator(std::string name);

// animators/<name>.json; when it is missing or refused, the built-in one, with a warning.
Engine::AnimatorController LoadUnitAnimator(std::string_view name);

}  // namespace Mechanics
