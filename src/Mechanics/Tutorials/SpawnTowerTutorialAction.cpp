/*
 * Picks a free cell and shows the drag from the spawn button to it. OnStart listens for spawns,
 * then records the cell as a target for the base's hint placement and starts the finger. The
 * choice is random where possible, with an ordered walk behind it.
 */
#include "Mechanics/Tutorials/SpawnTowerTutorialAction.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/Tutorials/TutorialScreen.h"
#include "Mechanics/Tutorials/TutorialUIFinger.h"

namespace Mechanics {

namespace {

// Accepts a null cell, so callers can pass the result of GetCell straight in.
bool IsFree(const GridCell* cell) { return cell && cell->IsEmpty() && cell->IsBuildable(); }

}  // namespace

GridCell* SpawnTowerTutorialAction::FindGridCell() const {
    // An empty board is turned away first, as there would be no row or column to draw.
    if (!_gridField || _gridField->Rows() <= 0 || _gridField->Columns() <= 0) return nullptr;
    for (int draw = 0; draw < RandomDraws; ++draw) {
        const int row = Engine::Random::Range(0, _gridField->Rows());
        const int column = Engine::Random::Range(0, _gridField->Columns());
        if (GridCell* cell = _gridField->GetCell(column, row); IsFree(cell)) return cell;
    }
    // Draws can miss on a crowded board: with one free cell among 64, 64 even draws miss it more
    // than a third of the time. The walk makes null mean that no cell is free.
    for (int row = 0; row < _gridField->Rows(); ++row)
        for (int column = 0; column < _gridField->Columns(); ++column)
            if (GridCell* cell = _gridField->GetCell(column, row); IsFree(cell)) return cell;
    return nullptr;
}

bool SpawnTowerTutorialAction::IsPossible() const {
    if (!_gridField) return false;
    // Walks the board without drawing, so the answer does not hang on chance.
    for (int row = 0; row < _gridField->Rows(); ++row)
        for (int column = 0; column < _gridField->Columns(); ++column)
            if (IsFree(_gridField->GetCell(column, row))) return true;
    return false;
}

void SpawnTowerTutorialAction::OnStart() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    if (_towerActionResolver)
        _spawned = _towerActionResolver->Spawner().OnTowerSpawned.Subscribe(this, &SpawnTowerTutorialAction::HandleSpawned);

    GridCell* cell = FindGridCell();
    TutorialScreen* screen = _tutorialScreen.Get();
    TutorialUIFinger* finger = Finger();
    if (!cell) {
        Engine::Log::Warning("[SpawnTowerTutorialAction] No empty buildable cell: no finger");
        return;
    }
    // PlaceHint keeps clear of occupied cells by itself; this empty one is avoided because it is a
    // target.
    SetTargets({cell});
    if (!screen || !finger || !screen->SpawnTowerButtonUnmask) return;
    // The button's position is used as a screen point as it is, while the cell's has to go through
    // the camera.
    const glm::vec3 from = screen->SpawnTowerButtonUnmask->Node().Position();
    const glm::vec3 to = camera->WorldToScreenPoint(cell->Node().Position());
    finger->Drag({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}, fingerAnimationDuration);
}

}  // namespace Mechanics
