/*
 * Sets the engine's frame rate target to 60 when the component wakes.
 */
#include "Infrastructure/Misc/FPSSetter.h"

#include "Engine/Runtime/Time.h"

namespace Infrastructure {

void FPSSetter::Awake() { Engine::Time::SetTargetFrameRate(TargetFrameRate); }

}  // namespace Infrastructure
