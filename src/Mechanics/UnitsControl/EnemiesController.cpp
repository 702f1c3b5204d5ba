/*
 * Runs one step, be it movement, attack or turn effects, for the enemies on the grid. The handlers
 * differ only in the action they hand to ProcessEnemiesByRow, which groups the registry's enemies
 * into rows, starts a RunEnemy for each and ends when each has signalled completion. A gate is
 * either the completion of the enemy just ahead or an already finished task, so waiting passes
 * along a row but not between rows.
 */
#include "Mechanics/UnitsControl/EnemiesController.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"
#include "Mechanics/UnitsControl/UnitRows.h"

#include <exception>
#include <memory>

namespace Mechanics {

namespace {

using ActionPtr = std::shared_ptr<const EnemiesController::PerEnemyAction>;

// One enemy's turn: wait for its gate, run the action, then open the gate of whoever waits on it.
Engine::Task<> RunEnemy(Engine::Ref<Enemy> enemy, Engine::Task<> gate, ActionPtr action, Engine::TaskCompletionSource<> completion) {
    co_await gate;  // gates are completion signals, which never fail
    try {
        co_await (*action)(enemy);
    } catch (const std::exception& e) {
        Engine::Log::Error("{0}", e.what());
    } catch (...) {
        Engine::Log::Error("[EnemiesController] Unknown error in an enemy step");
    }
    // Reached after success and failure alike. Were it skipped, the enemy waiting on this gate and
    // the closing loop of ProcessEnemiesByRow would wait for ever.
    completion.TrySetResult();
}

bool StandsOnGrid(const Engine::Ref<Enemy>& enemy) {
    glm::ivec2 index{0, 0};
    return enemy && enemy->TryGetIndex(index);
}

}  // namespace

Engine::Task<> EnemiesController::ProcessEnemiesByRow(PerEnemyAction perEnemyAction) {
    const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
    if (!_registry.TryGetTypedList(enemies) || !enemies || enemies->empty()) co_return;
    // The rows hold their own references, so enemies joining or leaving the registry during the
    // step don't disturb the walk. They can be empty although the list is not, when no listed
    // enemy has a grid index.
    const std::vector<std::vector<Engine::Ref<Enemy>>> rows = GroupByRow(*enemies, false);
    if (rows.empty()) co_return;

    // Shared with the runners, which may outlive this frame when the scene goes away.
    const ActionPtr action = std::make_shared<const PerEnemyAction>(std::move(perEnemyAction));
    std::vector<Engine::Task<>> completions;
    std::vector<Engine::Task<>> runners;  // each completes its completion, which this frame awaits
    for (const auto& row : rows) {
        Engine::Task<> gate = Engine::CompletedTask();
        for (const Engine::Ref<Enemy>& enemy : row) {
            Engine::TaskCompletionSource<> completion;
            completions.push_back(completion.GetTask());
            // The flag is authored; read it now, before the runner can take the enemy away.
            const bool othersWait = enemy && enemy->OthersShouldWaitForMyMove;
            runners.push_back(RunEnemy(enemy, gate, action, completion));
            // Only the next enemy looks at this gate. With enemies in columns 2, 3 and 4 and only
            // the first flagged, 3 waits for 2, while 4 gets a finished gate and starts without
            // waiting for either.
            gate = othersWait ? completion.GetTask() : Engine::CompletedTask();
        }
    }
    for (const Engine::Task<>& completion : completions) co_await completion;
}

Engine::Task<> EnemiesController::HandleEnemyMovement() {
    return ProcessEnemiesByRow([](const Engine::Ref<Enemy>& enemy) -> Engine::Task<> {
        // Asked again here although grouping has checked it, because the enemy may have lost its
        // place while it waited at its gate. The finished task lets the row go on.
        if (!StandsOnGrid(enemy)) {
            Engine::Log::Info("[EnemiesController] Couldn't find index]");
            return Engine::CompletedTask();
        }
        return enemy->Move();
    });
}

Engine::Task<> EnemiesController::HandleEnemyAttacks() {
    return ProcessEnemiesByRow([](const Engine::Ref<Enemy>& enemy) -> Engine::Task<> {
        if (!StandsOnGrid(enemy)) {
            Engine::Log::Info("[EnemiesController] Couldn't find index]");
            return Engine::CompletedTask();
        }
        return enemy->Attack();
    });
}

Engine::Task<> EnemiesController::HandleBeforeTurnEffects() { return HandleEffects(true); }
Engine::Task<> EnemiesController::HandleAfterTurnEffects() { return HandleEffects(false); }

Engine::Task<> EnemiesController::HandleEffects(bool beforeTurn) {
    return ProcessEnemiesByRow([beforeTurn](const Engine::Ref<Enemy>& enemy) -> Engine::Task<> {
        // Needs only a living enemy, not a grid index as movement does. One without the effects
        // component counts as done at once, so it holds nobody up.
        if (!enemy) return Engine::CompletedTask();
        auto* effects = enemy->Node().GetComponent<UnitTurnEffectsController>();
        if (!effects) return Engine::CompletedTask();
        return beforeTurn ? effects->OnBeforeTurn() : effects->OnAfterTurn();
    });
}

}  // namespace Mechanics
