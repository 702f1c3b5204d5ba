#include "Mechanics/Grid/GridCellTemplate.h"

#include "Engine/Camera/BoxCollider.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/Grid/GridCell.h"

namespace Mechanics {

Engine::Prefab RegisterGridCellTemplate(Engine::PrefabRegistry& prefabs, glm::vec2 cellSize) {
    return prefabs.Register("Grid/Cell", [cellSize](Engine::SceneNode& root) {
        auto& tile = root.AddComponent<Engine::ShapeRenderer>();
        tile.Shape = Engine::ShapeKind::Rect;
        tile.Size = cellSize * 0.94f;  // a thin gap keeps neighbouring cells apart on screen
        tile.CornerRadius = 0.08f * cellSize.y;
        tile.Outline = Engine::Rgba::FromHex(0x4A3520, 0.45f);
        tile.OutlineWidth = 0.03f;
        tile.Depth = 0;
        // Only cells carry colliders, so pointer rays always land on a cell.
        root.AddComponent<Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(cellSize.x, 0.1f, cellSize.y));
        auto& cell = root.AddComponent<GridCell>();
        cell.Visual = Engine::Ref<Engine::ShapeRenderer>(tile);
        cell.MakeBuildable(false);
    });
}

}  // namespace Mechanics
