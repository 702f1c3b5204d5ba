/*
 * Adds a lifetime in turns and a HUD counter to the animated effect. Activate plays the base
 * activation, takes a counter view from the pool and lets the derived class bind to the target.
 * Each OnBeforeTurn lowers the count and at 0 calls Deactivate, which hands the view back and lets
 * the derived class unbind. Construct supplies the pool and the HUD parent beforehand; without
 * either, the effect still works but has no counter.
 */
#include "Mechanics/UnitEffects/ViewedTurnEffectBase.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/UI/TurnsViews/TurnsViewBase.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Mechanics {

void ViewedTurnEffectBase::Construct(Infrastructure::HUDContainer& hudContainer, Infrastructure::PlainPool& pool) {
    if (Engine::RectTransform* parent = hudContainer.TurnEffectsParentOnCanvas)
        _effectViewParent = Engine::Ref<Engine::SceneNode>(parent->Node());
    _pool = Engine::Ref<Infrastructure::PlainPool>(pool);
}

void ViewedTurnEffectBase::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

Infrastructure::TurnsViewBase* ViewedTurnEffectBase::TurnsView() const {
    return dynamic_cast<Infrastructure::TurnsViewBase*>(_turnsView.Get());
}

void ViewedTurnEffectBase::ReturnTurnsView() {
    Infrastructure::TurnsViewBase* view = TurnsView();
    // Cleared before despawning, so repeated calls from Activate, Deactivate and OnDestroy return
    // a view only once.
    _turnsView.Reset();
    if (view && _pool) _pool->Despawn(*view, TurnsViewPrefab);
}

Engine::Task<> ViewedTurnEffectBase::Activate(GridObjectBase& target) {
    const Engine::Ref<ViewedTurnEffectBase> self(this);
    // The target may be destroyed while the activation plays, so it is tested through this
    // reference afterwards.
    const Engine::Ref<GridObjectBase> unit(target);
    _currentTurns = InitialTurns;
    co_await TurnEffectBase::Activate(target);
    if (!self) co_return;
    // Ended while its activation played (the unit died): nothing to show or to act on.
    if (!IsActive() || !unit) co_return;

    ReturnTurnsView();
    if (!_pool) {
        Engine::Log::Error("[ViewedTurnEffectBase] No pool for the turn counter of {0}", Node().Name());
    } else if (!_effectViewParent) {
        Engine::Log::Warning("[ViewedTurnEffectBase] No HUD parent for the turn counter of {0}", Node().Name());
    } else if (auto* view = _pool->Spawn<Infrastructure::TurnsViewBase>(TurnsViewPrefab, glm::vec3(0.0f), _effectViewParent.Get())) {
        _turnsView = Engine::Ref<Engine::Component>(view);
        view->Init(InitialTurns, &Node());
    } else {
        Engine::Log::Error("[ViewedTurnEffectBase] The counter template of {0} has no turns view", Node().Name());
    }
    OnActivatedWithTarget(*unit);
}

Engine::Task<> ViewedTurnEffectBase::Deactivate() {
    const Engine::Ref<ViewedTurnEffectBase> self(this);
    ReturnTurnsView();
    co_await TurnEffectBase::Deactivate();
    if (!self) co_return;
    // Also reached when the effect was not running, as the base then returns at once; overrides
    // must cope with having nothing bound.
    OnDeactivated();
}

Engine::Task<> ViewedTurnEffectBase::OnBeforeTurn() {
    const Engine::Ref<ViewedTurnEffectBase> self(this);
    co_await TurnEffectBase::OnBeforeTurn();
    if (!self) co_return;
    // With InitialTurns = 3 the counter goes 2, 1, 0, and the third call ends the effect.
    --_currentTurns;
    if (Infrastructure::TurnsViewBase* view = TurnsView()) view->UpdateTurnsLeft(_currentTurns);
    if (_currentTurns <= 0) co_await Deactivate();
}

Engine::Task<> ViewedTurnEffectBase::OnAfterTurn() { return TurnEffectBase::OnAfterTurn(); }

}  // namespace Mechanics
