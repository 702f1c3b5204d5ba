#pragma once
#include "Mechanics/Grid/FieldData.h"

#include <map>
#include <memory>
#include <utility>

namespace Mechanics {

class GridCell;

// The board service: indexes the generated cells by column (x, from the player's end) and row (y).
// Returned cells are for immediate use; keep an Engine::Ref to hold one across frames.
class GridField {
public:
    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    // All cells; empty until the first Init.
    const CellList& Cells() const { return *_cells; }

    // Takes the board of one generation; later cells with an equal position replace earlier ones.
    void Init(const FieldData& data);

    // The living cell at (x, y), nullptr outside the board.
    GridCell* GetCell(int x, int y) const;
    // A spawn distance d denotes column d + 1; one uniform draw among the cells of the row in
    // columns min + 1 .. max(min + 1, max + 1). The cell may be occupied. nullptr when none qualifies.
    GridCell* GetRandomSpawnCell(int row, std::pair<int, int> spawnDistanceRange) const;
    bool IsInsideBounds(int x, int y) const { return x >= 0 && x < _columns && y >= 0 && y < _rows; }

private:
    int _rows = 0;
    int _columns = 0;
    std::shared_ptr<CellList> _cells = std::make_shared<CellList>();
    std::map<std::pair<int, int>, Engine::Ref<GridCell>> _cellMap;
};

}  // namespace Mechanics
