/*
 * Runs a tower's attack as a coroutine. Awake finds the unit and the attack action on the same
 * node, and Construct supplies the registry and the sound service. For each attack in a run the
 * row is searched afresh, the animation and delay are played, and the ordered targets go to the
 * action with the tower's power. The tower can vanish during a wait, so the handler checks itself
 * after each one before touching its members.
 */
#include "Mechanics/UnitActions/Attacks/AttackActionHandler.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/UnitActions/Attacks/IAttackAction.h"

#include <algorithm>
#include <climits>

namespace Mechanics {

namespace {

// Casts across to an interface that need not derive from Component, but returns the component,
// which Ref can track; Tower and Action cast back on use. Destroyed components are skipped, the
// first match wins, and no match gives an empty reference.
template <class I>
Engine::Ref<Engine::Component> FindOnNode(const Engine::SceneNode& node) {
    for (const auto& component : node.Components())
        if (!component->IsDestroyed() && dynamic_cast<I*>(component.get())) return Engine::Ref<Engine::Component>(component.get());
    return {};
}

}  // namespace

void AttackActionHandler::Construct(Infrastructure::GridObjectRegistry& registry, Infrastructure::ISoundService& soundService) {
    _registry = &registry;
    _soundService = &soundService;
}

void AttackActionHandler::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void AttackActionHandler::Awake() {
    _tower = FindOnNode<GridObjectBase>(Node());
    _attackAction = FindOnNode<IAttackAction>(Node());
    // A missing action is only reported here; ExecuteAttack then breaks off before any trigger or
    // sound.
    if (!_attackAction) Engine::Log::Warning("[AttackActionHandler] {0} has no attack action; it will not shoot.", Node().Name());
}

GridObjectBase* AttackActionHandler::Tower() const { return dynamic_cast<GridObjectBase*>(_tower.Get()); }

IAttackAction* AttackActionHandler::Action() const { return dynamic_cast<IAttackAction*>(_attackAction.Get()); }

std::optional<std::vector<DamageableRef>> AttackActionHandler::FindTargetsInRow() const {
    GridObjectBase* tower = Tower();
    glm::ivec2 towerIndex;
    if (!tower || !tower->TryGetIndex(towerIndex)) return std::nullopt;
    // No value means the row could not be examined; an empty list means it was and holds no
    // target.
    const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
    if (!_registry || !_registry->TryGetTypedList<Enemy>(enemies)) return std::nullopt;

    struct Keyed {
        int Column;
        DamageableRef Target;
    };
    std::vector<Keyed> row;
    for (const Engine::Ref<Enemy>& ref : *enemies) {
        Enemy* enemy = ref.Get();
        if (!enemy || !enemy->IsTargetable()) continue;
        glm::ivec2 index;
        // A dying enemy has left its cell and is no longer in any row.
        if (!enemy->TryGetIndex(index) || index.y != towerIndex.y) continue;
        row.push_back({index.x, DamageableRef(*enemy)});
    }
    // Enemies of this row at columns 5, 2 and 4 come out as 2, 4, 5. Equal columns keep the
    // registry's order.
    std::stable_sort(row.begin(), row.end(), [](const Keyed& a, const Keyed& b) { return a.Column < b.Column; });

    std::vector<DamageableRef> targets;
    targets.reserve(row.size());
    for (Keyed& keyed : row) targets.push_back(std::move(keyed.Target));
    return targets;
}

bool AttackActionHandler::ReadyToAttack() {
    const auto targets = FindTargetsInRow();
    return targets && !targets->empty();
}

Engine::Task<> AttackActionHandler::ExecuteAttack() {
    const Engine::Ref<AttackActionHandler> self(this);
    // A count of 0, 1 or less gives one attack; 3 gives three.
    const int attacks = _attacksPerNextTurn >= 2 ? _attacksPerNextTurn : 1;

    for (int attack = 0; attack < attacks; ++attack) {
        // Earlier attacks of this run may have killed the nearest enemies.
        const auto targets = FindTargetsInRow();
        // Breaks rather than returns, so the count is still reset below.
        if (!targets || targets->empty()) break;
        IAttackAction* action = Action();
        GridObjectBase* tower = Tower();
        if (!action || !tower) break;

        if (TowerAnimator) TowerAnimator->SetTrigger("Attack");
        if (DelayBeforeShot > 0.0f) {
            co_await Engine::Delay(DelayBeforeShot, Engine::TimeKind::Scaled);
            if (!self) co_return;
            // Fetched again because the raw pointers from before the delay may dangle. The target
            // list is kept: its handles give null for targets destroyed meanwhile.
            action = Action();
            tower = Tower();
            if (!action || !tower) break;
        }
        if (_soundService) _soundService->Play(SoundOnShot);
        // Power is read now, so a change during the delay counts. Waiting for the launch to finish
        // lets the next search see its deaths.
        co_await action->Launch(*targets, tower->Power());
        if (!self) co_return;  // the tower went while its shot was out
    }
    // Also reached after an early break: attacks that found no target are dropped, not carried
    // into the next turn.
    _attacksPerNextTurn = 0;
}

}  // namespace Mechanics
