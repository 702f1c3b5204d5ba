/*
 * Finds the target's movement handler when the effect starts and tells it to freeze at each
 * before-turn step.
 */
#include "Mechanics/UnitEffects/FreezeTurnEffect.h"

#include "Engine/Scene/SceneNode.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/UnitActions/IMovementHandler.h"

namespace Mechanics {

IMovementHandler* FreezeTurnEffect::BoundHandler() const { return dynamic_cast<IMovementHandler*>(_targetMovementHandler.Get()); }

void FreezeTurnEffect::OnActivatedWithTarget(GridObjectBase& target) {
    _targetMovementHandler.Reset();
    if (auto* handler = target.Node().GetComponent<IMovementHandler>())
        _targetMovementHandler = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(handler));
}

Engine::Task<> FreezeTurnEffect::OnBeforeTurn() {
    // Comes before the base step because the countdown there may end the effect and reset the
    // handler, and the last turn must freeze too.
    if (IMovementHandler* handler = BoundHandler()) handler->FreezeForNextTurn();
    co_await ViewedTurnEffectBase::OnBeforeTurn();
}

}  // namespace Mechanics
