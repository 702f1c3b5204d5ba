/*
 * Looks for towers that can be merged and shows the drag between two of them. OnStart listens for
 * merges, hands the found cells to the base as targets and sends the finger from the first to the
 * second. IsPossible runs the same search, so both agree on what counts as a pair.
 */
#include "Mechanics/Tutorials/MergeTowersTutorialAction.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/Tutorials/TutorialUIFinger.h"

namespace Mechanics {

bool MergeTowersTutorialAction::TryFindGridCells(std::vector<GridCell*>& cells) const {
    cells.clear();
    if (!_gridField) return false;
    std::vector<GridCell*> towers;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < _gridField->Rows(); ++row) {
            GridCell* cell = _gridField->GetCell(column, row);
            Tower* tower = nullptr;
            if (cell && cell->HasTower(tower) && tower) towers.push_back(cell);
        }
    // Tries each tower's power in search order. With powers 2, 1, 1, 2 the first tower already
    // finds a partner in the fourth, so the group is those two and the pair of 1s is not reached.
    for (GridCell* first : towers) {
        const int power = first->Occupant()->Power();
        std::vector<GridCell*> group;
        for (GridCell* cell : towers)
            if (cell->Occupant()->Power() == power) group.push_back(cell);
        if (group.size() >= 2) {
            cells = std::move(group);
            return true;
        }
    }
    return false;
}

bool MergeTowersTutorialAction::IsPossible() const {
    std::vector<GridCell*> cells;
    return TryFindGridCells(cells);
}

void MergeTowersTutorialAction::OnStart() {
    // Subscribed before the search, so a merge completes the step even when no finger can be
    // shown.
    if (_towerActionResolver)
        _merged = _towerActionResolver->Merger().OnTowerMerged.Subscribe(this, &MergeTowersTutorialAction::HandleMerged);
    std::vector<GridCell*> cells;
    const Engine::Camera* camera = Engine::Camera::Main();
    TutorialUIFinger* finger = Finger();
    if (!TryFindGridCells(cells)) return;
    // The whole group becomes targets, though the finger uses just its first two cells.
    SetTargets(cells);
    if (!camera || !finger) return;
    const glm::vec3 from = camera->WorldToScreenPoint(cells[0]->Node().Position());
    const glm::vec3 to = camera->WorldToScreenPoint(cells[1]->Node().Position());
    finger->Drag({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}, fingerAnimationDuration);
}

}  // namespace Mechanics
