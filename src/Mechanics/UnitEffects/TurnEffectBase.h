#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/UnitEffects/IEffect.h"

#include <string>

namespace Mechanics {

// A turn effect's life and look: its animator plays "Activate", "Deactivate", "OnBeforeTurn" and
// "OnAfterTurn", and each step waits for the state of that tag to play through.
class TurnEffectBase : public Engine::Component, public IEffect {
public:
    // Authored: the effect's look.
    Engine::Ref<Engine::Animator> EffectAnimator;

    // A wait for a state that never comes gives up after this many seconds of scaled time, so a
    // broken animation cannot hold the enemy phase for ever.
    static constexpr float StateWaitLimit = 10.0f;

    bool IsActive() const { return _isActive; }

    // Restarts an effect that is running.
    Engine::Task<> Activate(GridObjectBase& target) override;
    Engine::Task<> Deactivate() override;
    virtual Engine::Task<> OnBeforeTurn();
    virtual Engine::Task<> OnAfterTurn();

    // Each frame until the animator's current state carries the tag, then until that state has
    // played to its end; at once without a running animator.
    Engine::Task<> WaitForStateByTag(std::string tag, int layer);

private:
    bool HasRunningAnimator() const;

    bool _isActive = false;
};

}  // namespace Mechanics
