/*
 * Remembers a dragged unit with its start cell and moves only the unit's node, never the cell's
 * occupant. Returning the node keeps both references, so Forget must follow to end the drag, and
 * must not come before.
 */
#include "Mechanics/GridInteractions/GridDragHandler.h"

#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridInteractions/PointerRays.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Mechanics {

void GridDragHandler::BeginDrag(GridObjectBase& dragged, GridCell& startCell) {
    _draggedObject = Engine::Ref<GridObjectBase>(dragged);
    _originalCell = Engine::Ref<GridCell>(startCell);
}

void GridDragHandler::Drag(const Engine::Camera& camera, glm::vec2 screenPos) {
    GridObjectBase* dragged = DraggedObject();
    if (!dragged) return;
    glm::vec3 point;
    if (PointerRays::RaycastToCollider(camera, screenPos, point)) dragged->Node().SetPosition(point + glm::vec3(0.0f, 0.5f, 0.0f));
}

void GridDragHandler::ReturnToOriginalCell() {
    GridObjectBase* dragged = DraggedObject();
    GridCell* cell = OriginalCell();
    if (!dragged || !cell) return;
    // The parent is set first, because the zero position is relative to it.
    dragged->Node().SetParent(&cell->Node());
    dragged->Node().SetLocalPosition(glm::vec3(0.0f));
}

void GridDragHandler::Forget() {
    _draggedObject.Reset();
    _originalCell.Reset();
}

}  // namespace Mechanics
