/*
 * Finds the target's attack handler when the effect starts and asks it for two attacks at each
 * before-turn step.
 */
#include "Mechanics/UnitEffects/DoubleFireTurnEffect.h"

#include "Engine/Scene/SceneNode.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/UnitActions/IAttackHandler.h"

namespace Mechanics {

IAttackHandler* DoubleFireTurnEffect::BoundHandler() const { return dynamic_cast<IAttackHandler*>(_targetAttackHandler.Get()); }

void DoubleFireTurnEffect::OnActivatedWithTarget(GridObjectBase& target) {
    _targetAttackHandler.Reset();
    if (auto* handler = target.Node().GetComponent<IAttackHandler>())
        _targetAttackHandler = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(handler));
}

Engine::Task<> DoubleFireTurnEffect::OnBeforeTurn() {
    // Must come before the base step, which on the last turn deactivates the effect and so clears
    // the handler.
    if (IAttackHandler* handler = BoundHandler()) handler->SetAttacksPerNextTurn(2);
    co_await ViewedTurnEffectBase::OnBeforeTurn();
}

}  // namespace Mechanics
