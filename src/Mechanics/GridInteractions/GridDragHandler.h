#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Scene/Object.h"

#include <glm/vec2.hpp>

namespace Mechanics {

class GridCell;
class GridObjectBase;

// A tower being dragged across the board. It stays its start cell's occupant during the drag; both
// are held weakly, so a tower or cell that goes away mid-drag simply ends it.
class GridDragHandler {
public:
    bool IsDragging() const { return static_cast<bool>(_draggedObject); }
    GridObjectBase* DraggedObject() const { return _draggedObject.Get(); }
    GridCell* OriginalCell() const { return _originalCell.Get(); }

    void BeginDrag(GridObjectBase& dragged, GridCell& startCell);
    // The tower hovers half a unit above whatever the pointer ray hits; without a hit it stays.
    void Drag(const Engine::Camera& camera, glm::vec2 screenPos);
    // Back under the start cell, at its centre.
    void ReturnToOriginalCell();
    void Forget();

private:
    Engine::Ref<GridObjectBase> _draggedObject;
    Engine::Ref<GridCell> _originalCell;
};

}  // namespace Mechanics
