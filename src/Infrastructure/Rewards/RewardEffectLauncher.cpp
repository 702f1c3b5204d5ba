#include "Infrastructure/Rewards/RewardEffectLauncher.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

namespace Infrastructure {

void FlyRewardEffectLauncher::Play() {
    if (!_effectsController) {
        Engine::Log::Warning("[FlyRewardEffectLauncher] Not injected: no effect played");
        return;
    }
    // The flight lives with this component, so it stops if the launcher goes first.
    StartRoutine(_effectsController->PlayEffect(flyEffectType, entitiesAmount));
}

}  // namespace Infrastructure
