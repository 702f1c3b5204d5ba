#pragma once
#include "Engine/Scene/Object.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace Mechanics {

class GridCell;

// The cells of a board, row 0 first, column 0 first within a row.
using CellList = std::vector<Engine::Ref<GridCell>>;

// The result of one board generation. Cells is the generator's own list (shared, not copied), so a
// later generation empties and refills what an earlier FieldData sees.
struct FieldData {
    glm::ivec2 Size{0, 0};  // x: columns, y: rows
    std::shared_ptr<CellList> Cells = std::make_shared<CellList>();

    int Columns() const { return Size.x; }
    int Rows() const { return Size.y; }
};

}  // namespace Mechanics
