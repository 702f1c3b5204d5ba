#pragma once
#include "Mechanics/UnitEffects/ViewedTurnEffectBase.h"

namespace Mechanics {

class IAttackHandler;

// Gives a tower two attacks in every enemy phase it lasts.
class DoubleFireTurnEffect : public ViewedTurnEffectBase {
public:
    Engine::Task<> OnBeforeTurn() override;
    IAttackHandler* BoundHandler() const;

protected:
    void OnActivatedWithTarget(GridObjectBase& target) override;
    void OnDeactivated() override { _targetAttackHandler.Reset(); }

private:
    Engine::Ref<Engine::Component> _targetAttackHandler;
};

}  // namespace Mechanics
