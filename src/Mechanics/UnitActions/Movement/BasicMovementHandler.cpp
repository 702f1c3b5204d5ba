/*
 * Moves an enemy along its row towards column 0. Execute first kills a tower standing in the
 * target cell, then asks CanMove, and StepInto hands the unit from the old cell to the new one
 * before animating the walk. A freeze is a flag that the next CanMove call uses up, so that call
 * is not a plain query. Units and cells can disappear during the waits, which is why they are held
 * as references and checked again.
 */
#include "Mechanics/UnitActions/Movement/BasicMovementHandler.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/Tower.h"

#include <algorithm>
#include <exception>

namespace Mechanics {

namespace {

Engine::Ref<Engine::Component> FindUnit(const Engine::SceneNode& node) {
    if (auto* unit = node.GetComponent<GridObjectBase>()) return Engine::Ref<Engine::Component>(unit);
    return {};
}

// Cells outside the board are expected here: ask only for ones that can exist.
GridCell* CellAt(const GridField* field, int x, int y) {
    if (!field || !field->IsInsideBounds(x, y)) return nullptr;
    return field->GetCell(x, y);
}

}  // namespace

void BasicMovementHandler::Construct(GridField& gridField) {
    _gridField = &gridField;
    _myObject = FindUnit(Node());
}

void BasicMovementHandler::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void BasicMovementHandler::Awake() {
    // Construct may already have found the unit; whichever of the two runs first does the lookup.
    if (!_myObject) _myObject = FindUnit(Node());
}

GridObjectBase* BasicMovementHandler::Unit() const { return dynamic_cast<GridObjectBase*>(_myObject.Get()); }

void BasicMovementHandler::Trigger(const char* name) {
    if (UnitAnimator) UnitAnimator->SetTrigger(name);
}

bool BasicMovementHandler::ConsumeFreeze() {
    const bool frozen = _isFrozen;
    _isFrozen = false;
    return frozen;
}

GridCell* BasicMovementHandler::GetTargetCell(glm::ivec2 index) {
    // Clamped at the first column: with ColumnsPerStep at 2, column 5 leads to 3 and column 1 to
    // 0. A unit at column 0 gets its own cell.
    return CellAt(_gridField, std::max(index.x - ColumnsPerStep, 0), index.y);
}

bool BasicMovementHandler::IsWayBlocked(glm::ivec2 index) const {
    const int last = std::max(index.x - ColumnsPerStep, 0);
    // Looks at each cell passed, the target included: from column 5 with a step of 2 that is 4 and
    // 3. Enemies block, towers do not. At column 0 the loop has nothing to check.
    for (int x = index.x - 1; x >= last; --x) {
        GridCell* cell = CellAt(_gridField, x, index.y);
        if (cell && dynamic_cast<Enemy*>(cell->Occupant())) return true;
    }
    return false;
}

bool BasicMovementHandler::CanMove() {
    // Comes first so that the freeze is spent even when the unit could not have moved anyway.
    if (ConsumeFreeze()) return false;
    GridObjectBase* unit = Unit();
    glm::ivec2 index;
    if (!unit || !unit->TryGetIndex(index)) return false;
    if (!GetTargetCell(index)) return false;
    return !IsWayBlocked(index);
}

Engine::Task<bool> BasicMovementHandler::Execute() {
    const Engine::Ref<BasicMovementHandler> self(this);
    GridObjectBase* unit = Unit();
    glm::ivec2 index;
    if (!unit || !unit->TryGetIndex(index)) co_return false;
    const Engine::Ref<GridCell> toCell(GetTargetCell(index));
    if (!toCell) co_return false;

    Tower* tower = nullptr;
    if (toCell->HasTower(tower)) {
        // Whatever the enemy's power, the tower standing in its way dies; the enemy loses nothing.
        (void)co_await tower->TakeDamage(tower->Power());
        // Killing the tower takes time, and either the enemy or the cell may be gone afterwards.
        if (!self || !toCell) co_return false;
    }
    // Asked after the tower's death, as the row may have changed during that wait.
    if (!CanMove()) co_return false;
    const bool moved = co_await StepInto(toCell);
    co_return moved;
}

Engine::Task<bool> BasicMovementHandler::StepInto(Engine::Ref<GridCell> toCell) {
    const Engine::Ref<BasicMovementHandler> self(this);
    GridObjectBase* unit = Unit();
    if (!unit || !toCell) co_return false;
    // Last check before the grid changes, with no wait in between. The unit itself may be the
    // holder, when it is already at column 0.
    if (GridObjectBase* holder = toCell->Occupant(); holder && holder != unit) {
        Engine::Log::Info("[BasicMovementHandler] {0} stays: {1} is held by {2}", unit->Node().Name(), toCell->Node().Name(),
                          holder->Node().Name());
        co_return false;
    }
    // Cleared only while the cell still names this unit, so that another occupant is not removed
    // by mistake.
    if (GridCell* fromCell = unit->Cell(); fromCell && fromCell->Occupant() == unit) fromCell->ClearOccupant();
    toCell->PlaceOccupant(*unit);
    // The walk starts from the unit's current position, so changing the parent must not move it to
    // the new cell.
    unit->Node().SetParent(&toCell->Node(), true);
    Trigger("Move");

    // The grid already shows the unit in its new cell while it is still walking, so others find
    // that cell taken.
    co_await AnimateMovement(Engine::Ref<Engine::SceneNode>(unit->Node()), toCell->Node().Position(), MoveDuration);
    // The step is already entered in the grid, so it counts as made even if the handler is gone.
    if (!self) co_return true;
    Trigger("Idle");
    co_return true;
}

Engine::Task<> BasicMovementHandler::AnimateMovement(Engine::Ref<Engine::SceneNode> obj, glm::vec3 targetPosition, float duration) {
    glm::vec3 start = obj ? obj->Position() : targetPosition;
    try {
        float elapsed = 0.0f;
        // A duration of 0 or less skips the loop, which also avoids the division, and the unit
        // lands directly on the target.
        while (elapsed < duration) {
            if (!obj) {
                Engine::Log::Info("Movement is null");
                co_return;
            }
            elapsed += Engine::Time::DeltaTime();
            // With a duration of 0.3, an elapsed 0.15 gives 0.5, halfway; a long frame reaching
            // 0.35 is held at 1 and does not overshoot.
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            obj->SetPosition(start + (targetPosition - start) * t);
            co_await Engine::NextFrame();
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("[BasicMovementHandler] Step animation failed: {0}", error.what());
    }
    // Also reached after a caught exception, so the unit still ends up at the cell the grid has it
    // in.
    if (obj) obj->SetPosition(targetPosition);
}

}  // namespace Mechanics
