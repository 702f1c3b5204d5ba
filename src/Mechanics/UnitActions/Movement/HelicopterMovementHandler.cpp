/*
 * Chooses a helicopter's next cell among its neighbours ahead and beside it. CanMove asks
 * GetTargetCell, which filters through Candidates and then prefers a diagonal.
 */
#include "Mechanics/UnitActions/Movement/HelicopterMovementHandler.h"

#include "Engine/Core/Random.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

std::vector<GridCell*> HelicopterMovementHandler::Candidates(glm::ivec2 index) const {
    std::vector<GridCell*> candidates;
    const GridField* field = Field();
    if (!field) return candidates;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 0; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const int x = index.x + dx;
            const int y = index.y + dy;
            if (!field->IsInsideBounds(x, y)) continue;
            GridCell* cell = field->GetCell(x, y);
            Tower* tower = nullptr;
            if (cell && (cell->IsEmpty() || cell->HasTower(tower))) candidates.push_back(cell);
        }
    }
    return candidates;
}

GridCell* HelicopterMovementHandler::GetTargetCell(glm::ivec2 index) {
    const std::vector<GridCell*> candidates = Candidates(index);
    if (candidates.empty()) return nullptr;
    // Candidates run from the lower row up, so from (4, 2) the diagonal (3, 1) wins over (3, 3)
    // when both qualify.
    for (GridCell* cell : candidates)
        if (cell->X() != index.x && cell->Y() != index.y) return cell;
    // Without a diagonal at most three cells remain. The draw is new on each call, so two calls
    // may name different cells.
    return candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool HelicopterMovementHandler::CanMove() {
    // Asking clears a pending freeze, so a second call no longer sees it.
    if (ConsumeFreeze()) return false;
    GridObjectBase* unit = Unit();
    glm::ivec2 index;
    if (!unit || !unit->TryGetIndex(index)) return false;
    return GetTargetCell(index) != nullptr;
}

}  // namespace Mechanics
