#pragma once
#include "Mechanics/UnitActions/Movement/BasicMovementHandler.h"

#include <vector>

namespace Mechanics {

// A helicopter hops one cell a step: a forward diagonal when one is free, else at random straight
// forward or sideways into a neighbouring row. It lands on empty cells or on towers (killing them).
class HelicopterMovementHandler : public BasicMovementHandler {
public:
    bool CanMove() override;
    GridCell* GetTargetCell(glm::ivec2 index) override;

    // Around (x, y): (x-1, y-1), (x, y-1), (x-1, y), (x-1, y+1), (x, y+1), each when it exists and
    // is empty or holds a tower.
    std::vector<GridCell*> Candidates(glm::ivec2 index) const;
};

}  // namespace Mechanics
