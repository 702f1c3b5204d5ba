#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"
#include "Mechanics/GridObjects/ICellOccupant.h"
#include "Mechanics/UnitEffects/EffectType.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Container;
}

namespace Infrastructure {
class GridObjectRegistry;
class ISoundService;
class RegistryClassChain;
}  // namespace Infrastructure

namespace Mechanics {

class GridCell;
class IAttackHandler;
class IMovementHandler;
class IPowerDisplay;
class UnitTurnEffectsController;
class FlashHitEffect;

// A unit standing on the board. Its power is at once its hit points, its attack strength and the
// number drawn on it: set by Init, lowered only by TakeDamage. A unit dies once.
class GridObjectBase : public Engine::Component, public ICellOccupant {
public:
    // Authored on the unit template.
    Engine::Ref<Engine::Animator> UnitAnimator;
    bool OthersShouldWaitForMyMove = false;
    int CoinsRewardForDeath = 0;
    Infrastructure::SoundId SoundOnHit = Infrastructure::SoundId::Empty;
    Infrastructure::SoundId SoundOnPlacement = Infrastructure::SoundId::Empty;
    Infrastructure::SoundId SoundOnDie = Infrastructure::SoundId::WoodCrush;

    // Every unit death, towers included; raised once per unit, after its cell was freed.
    static Engine::OwnedEvent<GridObjectBase, GridObjectBase&> OnDied;

    void Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService);
    void InjectDependencies(Engine::Container& container) override;

    int Power() const { return _power; }
    int StartPower() const { return _startPower; }
    // The tier a template's unit carries before Init (template builders only).
    void SetTemplatePower(int power) { _power = power; }
    bool IsDying() const { return _isDying; }

    Engine::SceneNode& GameObject() const override { return Node(); }
    GridCell* Cell() const { return _cell.Get(); }

    virtual void Init(const GridObjectInitializationData& initialData);
    virtual void ClearCell();
    virtual void OnPlacedInCell(GridCell& cell);
    // The current cell's position (true), or the last one the unit was placed at (false).
    virtual bool TryGetIndex(glm::ivec2& index) const;
    virtual Engine::Task<> Attack();
    virtual Engine::Task<> Move();
    // Completes with the damage applied (never more than the power left).
    virtual Engine::Task<int> TakeDamage(int amount);
    virtual Engine::Task<> Die();

    // Waits until the animator's current state carries the tag, then until that state has played
    // to its end. Ends at once without a running animator or without a state of that tag, and
    // gives up after StateWaitLimit seconds of game time.
    static constexpr float StateWaitLimit = 10.0f;
    Engine::Task<> WaitForStateByTag(std::string tag, int layer);
    void UpdatePowerDisplay(bool shouldAnimate);
    void HangEffect(EffectType effect);

    // The classes this unit is listed under in the registry, own class first.
    virtual void ListClassChain(Infrastructure::RegistryClassChain& chain);

protected:
    void Awake() override;
    void OnDestroy() override;

    void PlaySound(Infrastructure::SoundId id) const;
    bool HasRunningAnimator() const;

    IAttackHandler* AttackHandler() const;
    IMovementHandler* MovementHandler() const;
    IPowerDisplay* PowerDisplay() const;
    UnitTurnEffectsController* EffectsController() const;
    FlashHitEffect* FlashEffect() const;

    Infrastructure::GridObjectRegistry* Registry() const { return _registry; }

private:
    int _power = 1;
    int _startPower = 1;
    glm::ivec2 _index{0, 0};
    Engine::Ref<GridCell> _cell;
    bool _isDying = false;
    bool _registered = false;

    Infrastructure::GridObjectRegistry* _registry = nullptr;
    Infrastructure::ISoundService* _soundService = nullptr;

    // Parts found on the unit's own node when it was created.
    Engine::Ref<Engine::Component> _attackHandler, _movementHandler, _powerDisplay, _effectsController, _flashHitEffect;
    bool _hasAttack = false, _hasMovement = false, _hasPowerDisplay = false, _hasEffectController = false, _hasFlashHitEffect = false;
};

}  // namespace Mechanics
