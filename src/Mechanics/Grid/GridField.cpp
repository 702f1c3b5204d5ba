/*
 * Finds cells by position through a map built from one generation's list. Init must run again
 * after each generation, because the map holds its own references and does not follow changes to
 * the shared list. Both lookups treat a destroyed cell as absent.
 */
#include "Mechanics/Grid/GridField.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Mechanics/Grid/GridCell.h"

#include <algorithm>
#include <vector>

namespace Mechanics {

void GridField::Init(const FieldData& data) {
    _columns = data.Columns();
    _rows = data.Rows();
    _cells = data.Cells ? data.Cells : std::make_shared<CellList>();
    _cellMap.clear();
    for (const auto& cell : *_cells) {
        if (!cell) continue;
        _cellMap[{cell->X(), cell->Y()}] = cell;
    }
}

GridCell* GridField::GetCell(int x, int y) const {
    const auto found = _cellMap.find({x, y});
    if (found == _cellMap.end() || !found->second) {
        Engine::Log::Info("[GridField] No cell at ({0}, {1})", x, y);
        return nullptr;
    }
    return found->second.Get();
}

GridCell* GridField::GetRandomSpawnCell(int row, std::pair<int, int> spawnDistanceRange) const {
    const int first = spawnDistanceRange.first + 1;
    // Distances 5 to 7 give columns 6 to 8; a reversed range such as 5 to 3 gives column 6 alone.
    const int last = std::max(spawnDistanceRange.first + 1, spawnDistanceRange.second + 1);
    std::vector<GridCell*> candidates;
    for (int column = first; column <= last; ++column) {
        // Probe with the map directly: columns past the board are expected here, not bad input.
        const auto found = _cellMap.find({column, row});
        if (found != _cellMap.end() && found->second) candidates.push_back(found->second.Get());
    }
    if (candidates.empty()) {
        Engine::Log::Warning("[GridField] No spawn cell in row {0} for distances {1} to {2}", row, spawnDistanceRange.first,
                             spawnDistanceRange.second);
        return nullptr;
    }
    // The draw is among the cells found, so columns past the board do not change the odds.
    return candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace Mechanics
