/*
 * Builds a board by destroying the previous run's cells and then instantiating the template once
 * per position under the generator's node. The cells gather in one list that the returned
 * FieldData shares, and the coroutine lets a frame pass before handing it over.
 */
#include "Mechanics/Grid/FieldGenerator.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"

namespace Mechanics {

// Half the distance between the first and last cell centres: 9 columns at spacing 1 give 4, so x
// runs from -4 to 4.
glm::vec2 FieldGenerator::GetCenterOffset(glm::ivec2 size) const {
    return {CellSize.x * static_cast<float>(size.x - 1) * 0.5f, CellSize.y * static_cast<float>(size.y - 1) * 0.5f};
}

void FieldGenerator::ClearGeneratedCells() {
    for (auto& cell : *_spawnedCells)
        if (cell) Engine::Destroy(cell->Node());
    _spawnedCells->clear();
}

Engine::Task<FieldData> FieldGenerator::GenerateAsync(GridField& gridField, std::optional<glm::ivec2> sizeOverride) {
    _currentSize = sizeOverride.value_or(DefaultSize);
    ClearGeneratedCells();

    const int columns = _currentSize.x;
    const int rows = _currentSize.y;
    if (columns <= 0 || rows <= 0) Engine::Log::Warning("[FieldGenerator] Board size {0} x {1} has no cells", columns, rows);
    if (!CellPrefab && columns > 0 && rows > 0) Engine::Log::Error("[FieldGenerator] No cell template set on {0}", Node().Name());

    const glm::vec2 offset = GetCenterOffset(_currentSize);
    // Without a template the loop ends at once, and the result keeps the requested size with an
    // empty list.
    for (int y = 0; CellPrefab && y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            Engine::SceneNode& node = Engine::InstantiatePrefab(GetScene(), *CellPrefab, &Node());
            GridCell* cell = node.GetComponent<GridCell>();
            if (!cell) cell = node.GetComponentInChildren<GridCell>(true);
            if (!cell) {
                Engine::Log::Error("[FieldGenerator] Cell template {0} has no GridCell", CellPrefab->Path);
                Engine::Destroy(node);
                // The position stays a hole, so the list can be shorter than columns * rows and an
                // index into it does not give a position.
                continue;
            }
            cell->Init(x, y, gridField);
            cell->Node().SetLocalPosition(
                {CellSize.x * static_cast<float>(x) - offset.x, 0.0f, CellSize.y * static_cast<float>(y) - offset.y});
            _spawnedCells->push_back(Engine::Ref<GridCell>(cell));
            // Columns 0 and 1 are buildable, which makes 10 cells on a 9 x 5 board.
            cell->MakeBuildable(x < 2);
        }
    }

    // What the wait hands back is taken now: the generator may be gone after it.
    FieldData data;
    data.Size = _currentSize;
    data.Cells = _spawnedCells;
    co_await Engine::NextFrame();
    co_return data;
}

}  // namespace Mechanics
