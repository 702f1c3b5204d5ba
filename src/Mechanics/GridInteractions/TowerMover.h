#pragma once

namespace Mechanics {

class GridCell;
class GridObjectBase;

// Moves units between cells: occupancy, parenting and the tower's placement effect.
class TowerMover {
public:
    // Refused with a warning when from does not hold obj.
    void Move(GridObjectBase& obj, GridCell& from, GridCell& to);
    // Places obj in to without clearing its old cell (the two halves of a swap).
    void ForceMove(GridObjectBase& obj, GridCell& to);
};

}  // namespace Mechanics
