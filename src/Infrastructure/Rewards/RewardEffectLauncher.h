#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectType.h"

namespace Infrastructure {

class FlyEffectsController;

// Something that shows a reward being given; the reward kit's, no screen uses one yet.
class RewardEffectLauncher : public Engine::Component {
public:
    virtual void Play() = 0;
};

// Flies entitiesAmount sprites of its kind from the effect's own start to its own target, without
// waiting for them.
class FlyRewardEffectLauncher final : public RewardEffectLauncher {
public:
    // Set by the template.
    FlyEffectType flyEffectType = FlyEffectType::Coins;
    int entitiesAmount = 1;

    void Construct(FlyEffectsController& effectsController) { _effectsController = &effectsController; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void Play() override;

private:
    FlyEffectsController* _effectsController = nullptr;
};

}  // namespace Infrastructure
