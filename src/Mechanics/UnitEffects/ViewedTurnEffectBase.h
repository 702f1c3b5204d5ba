#pragma once
#include "Engine/Scene/Prefab.h"
#include "Mechanics/UnitEffects/TurnEffectBase.h"

namespace Infrastructure {
class HUDContainer;
class PlainPool;
class TurnsViewBase;
}  // namespace Infrastructure

namespace Mechanics {

// A turn effect that lasts InitialTurns enemy phases and shows the phases left on a HUD counter
// that floats over its unit. It acts in each before-turn step, then counts down, and ends itself
// in the phase where the count reaches 0.
class ViewedTurnEffectBase : public TurnEffectBase {
public:
    // Authored.
    int InitialTurns = 3;
    Engine::Prefab TurnsViewPrefab;

    void Construct(Infrastructure::HUDContainer& hudContainer, Infrastructure::PlainPool& pool);
    void InjectDependencies(Engine::Container& container) override;

    int CurrentTurns() const { return _currentTurns; }
    // The counter shown now, if any.
    Infrastructure::TurnsViewBase* TurnsView() const;

    Engine::Task<> Activate(GridObjectBase& target) override;
    Engine::Task<> Deactivate() override;
    Engine::Task<> OnBeforeTurn() override;
    Engine::Task<> OnAfterTurn() override;

protected:
    virtual void OnActivatedWithTarget(GridObjectBase& target) = 0;
    virtual void OnDeactivated() = 0;

    void OnDestroy() override { ReturnTurnsView(); }

private:
    void ReturnTurnsView();

    int _currentTurns = 0;
    Engine::Ref<Engine::Component> _turnsView;
    Engine::Ref<Engine::SceneNode> _effectViewParent;
    Engine::Ref<Infrastructure::PlainPool> _pool;
};

}  // namespace Mechanics
