#pragma once
#include "Mechanics/UnitEffects/ViewedTurnEffectBase.h"

namespace Mechanics {

class IMovementHandler;

// Stops an enemy's movement step in every enemy phase it lasts.
class FreezeTurnEffect : public ViewedTurnEffectBase {
public:
    Engine::Task<> OnBeforeTurn() override;
    IMovementHandler* BoundHandler() const;

protected:
    void OnActivatedWithTarget(GridObjectBase& target) override;
    void OnDeactivated() override { _targetMovementHandler.Reset(); }

private:
    Engine::Ref<Engine::Component> _targetMovementHandler;
};

}  // namespace Mechanics
