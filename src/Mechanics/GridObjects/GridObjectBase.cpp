/*
 * Runs the life of a unit on the board: finding its parts, registering it, placing it, acting,
 * taking damage and dying. Awake caches the optional parts, and the other methods reach them
 * through accessors that give nullptr when a part is absent. Damage flows from TakeDamage through
 * the hit flash to Die, which frees the cell, raises OnDied, waits for the death animation and
 * destroys the node. These coroutines can outlive the unit, so they hold a weak reference and
 * check it after waiting.
 */
#include "Mechanics/GridObjects/GridObjectBase.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/FlashHitEffect.h"
#include "Mechanics/GridObjects/IPowerDisplay.h"
#include "Mechanics/UnitActions/IAttackHandler.h"
#include "Mechanics/UnitActions/IMovementHandler.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"

#include <algorithm>

namespace Mechanics {

Engine::OwnedEvent<GridObjectBase, GridObjectBase&> GridObjectBase::OnDied;

namespace {

// The first component of the node that is an I.
template <class I>
Engine::Ref<Engine::Component> FindPart(const Engine::SceneNode& node) {
    // The interface is found by dynamic_cast, but the reference is kept to the component, so it
    // can tell when that is destroyed. PartAs casts back on use.
    for (const auto& component : node.Components())
        if (!component->IsDestroyed() && dynamic_cast<I*>(component.get())) return Engine::Ref<Engine::Component>(component.get());
    return {};
}

template <class I>
I* PartAs(const Engine::Ref<Engine::Component>& part) {
    return dynamic_cast<I*>(part.Get());
}

}  // namespace

void GridObjectBase::Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService) {
    _registry = &registry;
    _soundService = &soundService;
}

void GridObjectBase::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void GridObjectBase::ListClassChain(Infrastructure::RegistryClassChain& chain) { chain.Add<GridObjectBase>(*this); }

// The parts come first because UpdatePowerDisplay needs the cached display. A part added to the
// node later is not found. Construct must already have run for the unit to be registered.
void GridObjectBase::Awake() {
    _attackHandler = FindPart<IAttackHandler>(Node());
    _movementHandler = FindPart<IMovementHandler>(Node());
    _powerDisplay = FindPart<IPowerDisplay>(Node());
    _effectsController = FindPart<UnitTurnEffectsController>(Node());
    _flashHitEffect = FindPart<FlashHitEffect>(Node());
    _hasAttack = static_cast<bool>(_attackHandler);
    _hasMovement = static_cast<bool>(_movementHandler);
    _hasPowerDisplay = static_cast<bool>(_powerDisplay);
    _hasEffectController = static_cast<bool>(_effectsController);
    _hasFlashHitEffect = static_cast<bool>(_flashHitEffect);

    if (_registry) {
        _registry->Register(*this);
        _registered = true;
    }
    UpdatePowerDisplay(false);
}

void GridObjectBase::OnDestroy() {
    // The flag limits this to a unit that did register, and to one call.
    if (_registry && _registered) _registry->Unregister(*this);
    _registered = false;
}

// The flag spares units without the part a cast; the reference still gives nullptr if the part has
// since gone.
IAttackHandler* GridObjectBase::AttackHandler() const { return _hasAttack ? PartAs<IAttackHandler>(_attackHandler) : nullptr; }
IMovementHandler* GridObjectBase::MovementHandler() const { return _hasMovement ? PartAs<IMovementHandler>(_movementHandler) : nullptr; }
IPowerDisplay* GridObjectBase::PowerDisplay() const { return _hasPowerDisplay ? PartAs<IPowerDisplay>(_powerDisplay) : nullptr; }
UnitTurnEffectsController* GridObjectBase::EffectsController() const {
    return _hasEffectController ? PartAs<UnitTurnEffectsController>(_effectsController) : nullptr;
}
FlashHitEffect* GridObjectBase::FlashEffect() const { return _hasFlashHitEffect ? PartAs<FlashHitEffect>(_flashHitEffect) : nullptr; }

void GridObjectBase::PlaySound(Infrastructure::SoundId id) const {
    if (_soundService) _soundService->Play(id);
}

bool GridObjectBase::HasRunningAnimator() const {
    // An animator that cannot advance (no controller, switched off) would hold a wait forever.
    return UnitAnimator && UnitAnimator->HasController() && UnitAnimator->IsActiveAndEnabled();
}

void GridObjectBase::Init(const GridObjectInitializationData& initialData) {
    _power = initialData.Power;
    _startPower = initialData.Power;
    UpdatePowerDisplay(true);
}

void GridObjectBase::ClearCell() { _cell.Reset(); }

void GridObjectBase::OnPlacedInCell(GridCell& cell) {
    PlaySound(SoundOnPlacement);
    _cell = Engine::Ref<GridCell>(cell);
    // Kept as a copy so that the last position is still known after the cell is cleared.
    _index = {cell.X(), cell.Y()};
}

// The index is written even on failure: a unit placed at (2, 3) whose cell was then cleared gives
// false with (2, 3).
bool GridObjectBase::TryGetIndex(glm::ivec2& index) const {
    index = _index;
    if (GridCell* cell = Cell()) {
        index = {cell->X(), cell->Y()};
        return true;
    }
    return false;
}

void GridObjectBase::UpdatePowerDisplay(bool shouldAnimate) {
    if (IPowerDisplay* display = PowerDisplay()) display->UpdatePowerDisplay(_power, shouldAnimate);
}

void GridObjectBase::HangEffect(EffectType effect) {
    // The unit owns the effect's animation: it stops when the unit goes.
    if (UnitTurnEffectsController* effects = EffectsController()) StartRoutine(effects->HangEffect(effect, *this));
}

Engine::Task<> GridObjectBase::Attack() {
    IAttackHandler* handler = AttackHandler();
    if (!handler || !handler->ReadyToAttack()) {
        // Takes a frame even with nothing to do, so a caller that repeats this in a loop cannot
        // spin without yielding.
        co_await Engine::NextFrame();
        co_return;
    }
    co_await handler->ExecuteAttack();
}

Engine::Task<> GridObjectBase::Move() {
    IMovementHandler* handler = MovementHandler();
    if (!handler) {
        co_await Engine::NextFrame();
        co_return;
    }
    if (handler->CanMove()) {
        (void)co_await handler->Execute();
    } else {
        co_await Engine::NextFrame();
    }
}

Engine::Task<int> GridObjectBase::TakeDamage(int amount) {
    // A unit already taken off the board (merged away, cleared with its cell) takes no damage.
    if (IsDestroyed()) co_return 0;
    const Engine::Ref<GridObjectBase> self(this);
    if (amount < 0) {
        Engine::Log::Warning("[GridObjectBase] Ignored negative damage {0} on {1}", amount, Node().Name());
        amount = 0;
    }
    // Returns the power really lost, and power never drops below zero through a hit: 8 damage on
    // power 5 applies 5.
    const int applied = std::min(amount, _power);
    // Lowered before the flash is awaited, so a second hit during the flash is measured against
    // what is left.
    _power -= applied;
    PlaySound(SoundOnHit);
    UpdatePowerDisplay(true);

    if (FlashHitEffect* flash = FlashEffect()) {
        co_await flash->FlashAndShake();
        if (!self) co_return applied;
    }
    // Die() ignores a unit that is already dying, so a second lethal hit raises no second death.
    if (_power <= 0) co_await Die();
    co_return applied;
}

Engine::Task<> GridObjectBase::Die() {
    if (_isDying || IsDestroyed()) co_return;
    // Set before the sounds, listeners and waits below, so a call made during any of them returns
    // at once.
    _isDying = true;
    const Engine::Ref<GridObjectBase> self(this);

    PlaySound(SoundOnDie);
    if (UnitAnimator) UnitAnimator->SetTrigger("Die");
    // Freed before the event, so listeners find the cell empty. The occupant check keeps this from
    // removing another unit that has taken the cell.
    if (GridCell* cell = Cell(); cell && !cell->IsEmpty() && cell->Occupant() == this) cell->ClearOccupant();

    // One failing listener must not keep the others (score, coins, power-ups) from their death.
    const std::string name = Node().Name();
    OnDied.RaiseGuarded(
        [&name](const char* error) { Engine::Log::Error("[GridObjectBase] A death listener of {0} failed: {1}", name, error); }, *this);
    if (!self) co_return;  // a subscriber took the unit away

    if (UnitTurnEffectsController* effects = EffectsController()) {
        co_await effects->ClearEffects();
        if (!self) co_return;
    }
    // Lets the death animation finish before the node goes. Without a running animator this does
    // not wait.
    co_await WaitForStateByTag("Unit_Die", 0);
    if (!self) co_return;
    Engine::Destroy(Node());
}

// Waits first for the tagged state to begin, then for it to play through once. The tag is taken by
// value so that it lives in the coroutine across its waits.
Engine::Task<> GridObjectBase::WaitForStateByTag(std::string tag, int layer) {
    (void)layer;  // the animator plays one layer
    const Engine::Ref<GridObjectBase> self(this);
    if (HasRunningAnimator() && !UnitAnimator->HasStateTagged(tag)) {
        Engine::Log::Warning("[GridObjectBase] {0} has no state tagged {1}; going on.", Node().Name(), tag);
        co_return;
    }
    // Loaded controllers are checked for the states units wait for; the bound guards the rest.
    const double giveUpAt = Engine::Time::ScaledTime() + StateWaitLimit;
    const auto waiting = [&] {
        if (Engine::Time::ScaledTime() < giveUpAt) return true;
        Engine::Log::Warning("[GridObjectBase] {0} never finished a state tagged {1}; going on.", Node().Name(), tag);
        return false;
    };
    while (self && HasRunningAnimator() && !UnitAnimator->GetCurrentStateInfo().IsTag(tag) && waiting()) co_await Engine::NextFrame();
    // A normalized time of 1 is the end of one play-through. The animator is checked again each
    // frame, so switching it off ends the wait.
    while (self && HasRunningAnimator() && UnitAnimator->GetCurrentStateInfo().NormalizedTime < 1.0f && waiting()) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Mechanics
