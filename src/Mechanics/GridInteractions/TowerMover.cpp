/*
 * Puts a unit into a cell in two steps, occupancy first and then the scene node. Move also checks
 * and empties the source cell, while ForceMove leaves the old cell to its caller.
 */
#include "Mechanics/GridInteractions/TowerMover.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

namespace {
void SettleIn(GridObjectBase& obj, GridCell& to) {
    // The parent must change first, since the zero below is relative to it.
    obj.Node().SetParent(&to.Node());
    obj.Node().SetLocalPosition(glm::vec3(0.0f));
    if (auto* tower = dynamic_cast<Tower*>(&obj)) tower->PlayPlacementVFX();
}
}  // namespace

void TowerMover::Move(GridObjectBase& obj, GridCell& from, GridCell& to) {
    if (from.Occupant() != &obj) {
        Engine::Log::Warning("Trying to move object that doesn't match source cell.");
        return;
    }
    from.ClearOccupant();
    to.PlaceOccupant(obj);
    SettleIn(obj, to);
}

void TowerMover::ForceMove(GridObjectBase& obj, GridCell& to) {
    to.PlaceOccupant(obj);
    SettleIn(obj, to);
}

}  // namespace Mechanics
