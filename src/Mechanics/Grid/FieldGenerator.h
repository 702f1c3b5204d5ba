#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Tasks/Task.h"
#include "Mechanics/Grid/FieldData.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

namespace Mechanics {

class GridField;

// Builds the board's cells under its own node, centred on it: columns along local x, rows along
// local z. It owns the cells it made and destroys them (and the units under them) on the next run.
class FieldGenerator : public Engine::Component {
public:
    // Authored: the cell template (it must carry a GridCell), the board size and the cell spacing.
    Engine::Prefab CellPrefab;
    glm::ivec2 DefaultSize{9, 5};
    glm::vec2 CellSize{1.0f, 1.0f};

    // Clears the previous board, makes one cell per position row by row, waits one frame and hands
    // the board back. Without an override the size is DefaultSize.
    Engine::Task<FieldData> GenerateAsync(GridField& gridField, std::optional<glm::ivec2> sizeOverride = std::nullopt);
    // The offset that centres a board of this size on the generator.
    glm::vec2 GetCenterOffset(glm::ivec2 size) const;
    void ClearGeneratedCells();

    glm::ivec2 CurrentSize() const { return _currentSize; }

private:
    glm::ivec2 _currentSize{0, 0};
    std::shared_ptr<CellList> _spawnedCells = std::make_shared<CellList>();
};

}  // namespace Mechanics
