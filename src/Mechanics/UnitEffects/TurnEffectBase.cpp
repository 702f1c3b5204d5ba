/*
 * Drives an effect through its activate, turn and deactivate steps, each of which fires an
 * animator trigger and then waits for the state tagged with the same name. The _isActive flag ties
 * them together: turn steps and Deactivate do nothing without it, and Activate on a running effect
 * deactivates first.
 */
#include "Mechanics/UnitEffects/TurnEffectBase.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"

namespace Mechanics {

bool TurnEffectBase::HasRunningAnimator() const {
    return EffectAnimator && EffectAnimator->HasController() && EffectAnimator->IsActiveAndEnabled();
}

Engine::Task<> TurnEffectBase::Activate(GridObjectBase& target) {
    (void)target;
    const Engine::Ref<TurnEffectBase> self(this);
    if (_isActive) {
        // The call is virtual, so a derived class's cleanup also runs before the restart.
        co_await Deactivate();
        if (!self) co_return;
    }
    _isActive = true;
    if (EffectAnimator) EffectAnimator->SetTrigger("Activate");
    co_await WaitForStateByTag("Activate", 0);
}

Engine::Task<> TurnEffectBase::Deactivate() {
    if (!_isActive) co_return;
    // Cleared before the wait, so a second call returns at once and a caller still waiting in
    // Activate can see that the effect has ended.
    _isActive = false;
    if (EffectAnimator) EffectAnimator->SetTrigger("Deactivate");
    co_await WaitForStateByTag("Deactivate", 0);
}

Engine::Task<> TurnEffectBase::OnBeforeTurn() {
    if (!_isActive) co_return;
    if (EffectAnimator) EffectAnimator->SetTrigger("OnBeforeTurn");
    co_await WaitForStateByTag("OnBeforeTurn", 0);
}

Engine::Task<> TurnEffectBase::OnAfterTurn() {
    if (!_isActive) co_return;
    if (EffectAnimator) EffectAnimator->SetTrigger("OnAfterTurn");
    co_await WaitForStateByTag("OnAfterTurn", 0);
}

Engine::Task<> TurnEffectBase::WaitForStateByTag(std::string tag, int layer) {
    (void)layer;  // the animator plays one layer
    const Engine::Ref<TurnEffectBase> self(this);
    // Without this test a controller lacking the tag would cost the full StateWaitLimit before the
    // step went on.
    if (HasRunningAnimator() && !EffectAnimator->HasStateTagged(tag)) {
        Engine::Log::Warning("[TurnEffectBase] {0} has no state tagged {1}; going on.", Node().Name(), tag);
        co_return;
    }
    const double giveUpAt = Engine::Time::ScaledTime() + StateWaitLimit;
    // Tests self first because the effect may be destroyed between frames, and its members must
    // not be read after that.
    while (self && HasRunningAnimator() && !EffectAnimator->GetCurrentStateInfo().IsTag(tag)) {
        if (Engine::Time::ScaledTime() >= giveUpAt) {
            Engine::Log::Warning("[TurnEffectBase] {0} never reached a state tagged {1}; going on.", Node().Name(), tag);
            co_return;
        }
        co_await Engine::NextFrame();
    }
    while (self && HasRunningAnimator() && EffectAnimator->GetCurrentStateInfo().NormalizedTime < 1.0f) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Mechanics
