/*
 * Decides a crate's step: a buildable target cell makes it damage itself through the virtual
 * OnEdgeWithPlayer, and otherwise it walks through StepInto.
 */
#include "Mechanics/UnitActions/Movement/CrateMovementHandler.h"

#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Mechanics {

Engine::Task<bool> CrateMovementHandler::Execute() {
    GridObjectBase* unit = Unit();
    glm::ivec2 index;
    if (!unit || !unit->TryGetIndex(index) || !unit->Cell()) co_return false;
    const Engine::Ref<GridCell> toCell(GetTargetCell(index));
    if (toCell && toCell->IsBuildable()) {
        const bool result = co_await OnEdgeWithPlayer();
        co_return result;
    }
    // Asked only after the buildable check, so its answer cannot hold back a crate that is due to
    // break itself.
    if (!CanMove()) co_return false;
    const bool moved = co_await StepInto(toCell);
    co_return moved;
}

Engine::Task<bool> CrateMovementHandler::OnEdgeWithPlayer() {
    GridObjectBase* unit = Unit();
    if (!unit) co_return false;
    (void)co_await unit->TakeDamage(unit->Power());
    co_return false;
}

}  // namespace Mechanics
