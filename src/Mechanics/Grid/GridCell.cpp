/*
 * Keeps the state of one board position and its link with a unit. The link has two sides, the
 * cell's occupant and the unit's own cell: placing and clearing update both, while PreserveCell
 * sets only the cell's side.
 */
#include "Mechanics/Grid/GridCell.h"

#include "Engine/Scene/SceneNode.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/Tower.h"

#include <fmt/format.h>

namespace Mechanics {

void GridCell::Init(int x, int y, GridField& grid) {
    _x = x;
    _y = y;
    _grid = &grid;
    Node().SetName(fmt::format("Cell_{0}_{1}", x, y));
}

void GridCell::MakeBuildable(bool buildable) {
    _isBuildable = buildable;
    if (Visual) Visual->Colour = buildable ? BuildableColour : UnbuildableColour;
}

bool GridCell::HasTower(Tower*& tower) const {
    tower = dynamic_cast<Tower*>(_occupant.Get());
    return tower != nullptr;
}

void GridCell::DetachOccupant() {
    // Only a unit that still believes it stands here forgets its cell; a reserving unit keeps its own.
    if (GridObjectBase* occupant = _occupant.Get(); occupant && occupant->Cell() == this) occupant->ClearCell();
}

void GridCell::PlaceOccupant(GridObjectBase& obj) {
    // The old occupant is detached before the reference is overwritten, because afterwards this
    // cell could no longer reach it.
    DetachOccupant();
    _occupant = Engine::Ref<GridObjectBase>(obj);
    obj.OnPlacedInCell(*this);
}

void GridCell::ClearOccupant() {
    DetachOccupant();
    _occupant.Reset();
}

void GridCell::PreserveCell(GridObjectBase& obj) {
    if (IsEmpty()) _occupant = Engine::Ref<GridObjectBase>(obj);
}

}  // namespace Mechanics
