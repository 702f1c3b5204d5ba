#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"

#include <string>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::AnimatorExtensions::X. The awaiting caller owns the
// task; it ends with DestroyedObjectError when the animator goes away meanwhile.
inline namespace AnimatorExtensions {

// Switches to the state at once, then waits for it to play.
Engine::Task<> SetAsyncTrigger(Engine::Ref<Engine::Animator> animator, std::string stateName);
// Completes once scaled time worth the current state's length has passed (the state is read
// again every frame).
Engine::Task<> WaitCurrentAnimation(Engine::Ref<Engine::Animator> animator);

}  // namespace AnimatorExtensions
}  // namespace Toolkit
