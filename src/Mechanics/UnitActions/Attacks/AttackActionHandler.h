#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/UnitActions/Attacks/DamageableRef.h"
#include "Mechanics/UnitActions/IAttackHandler.h"

#include <optional>
#include <vector>

namespace Infrastructure {
class GridObjectRegistry;
class ISoundService;
}  // namespace Infrastructure

namespace Mechanics {

class GridObjectBase;
class IAttackAction;

// A tower's attack along its own row: every targetable enemy of the row, nearest the player's
// edge first, takes the tower's power in turn. One attack per enemy phase, or the count an effect
// set for the next run.
class AttackActionHandler : public Engine::Component, public IAttackHandler {
public:
    // Authored.
    Engine::Ref<Engine::Animator> TowerAnimator;  // receives "Attack"
    float DelayBeforeShot = 0.0f;                 // seconds of scaled time between the trigger and the shot
    Infrastructure::SoundId SoundOnShot = Infrastructure::SoundId::Empty;

    void Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService);
    void InjectDependencies(Engine::Container& container) override;

    bool ReadyToAttack() override;
    Engine::Task<> ExecuteAttack() override;
    void SetAttacksPerNextTurn(int amount) override { _attacksPerNextTurn = amount; }
    int AttacksPerNextTurn() const { return _attacksPerNextTurn; }

    // The targetable enemies of the tower's row ordered by column; none when the tower has no
    // cell or no enemy was ever registered.
    std::optional<std::vector<DamageableRef>> FindTargetsInRow() const;

protected:
    void Awake() override;

private:
    GridObjectBase* Tower() const;
    IAttackAction* Action() const;

    Engine::Ref<Engine::Component> _tower;
    Engine::Ref<Engine::Component> _attackAction;
    Infrastructure::GridObjectRegistry* _registry = nullptr;
    Infrastructure::ISoundService* _soundService = nullptr;
    int _attacksPerNextTurn = 0;
};

}  // namespace Mechanics
