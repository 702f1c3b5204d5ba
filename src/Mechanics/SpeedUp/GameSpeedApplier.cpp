/*
 * Sets the engine's global time scale, where 1 is normal speed and Reset's value.
 */
#include "Mechanics/SpeedUp/GameSpeedApplier.h"

#include "Engine/Runtime/Time.h"

namespace Mechanics {

void GameSpeedApplier::Apply(int multiplier) { Engine::Time::SetTimeScale(static_cast<float>(multiplier)); }
void GameSpeedApplier::Reset() { Engine::Time::SetTimeScale(1.0f); }

}  // namespace Mechanics
