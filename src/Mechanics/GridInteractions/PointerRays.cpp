/*
 * Turns a screen point into a camera ray, then tests it against colliders or computes its meeting
 * with the ground directly, without physics.
 */
#include "Mechanics/GridInteractions/PointerRays.h"

#include "Engine/Camera/Physics.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"

#include <cmath>

namespace Mechanics::PointerRays {

GridCell* RaycastToCell(const Engine::Camera& camera, glm::vec2 screenPos) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(screenPos), hit) || !hit.Collider) return nullptr;
    // The search goes up from the collider's node, so a collider on a child of the cell would also
    // count.
    return hit.Collider->Node().GetComponentInParent<GridCell>();
}

bool RaycastToCollider(const Engine::Camera& camera, glm::vec2 screenPos, glm::vec3& point) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(screenPos), hit)) return false;
    point = hit.Point;
    return true;
}

bool RaycastToPlane(const Engine::Camera& camera, glm::vec2 screenPos, glm::vec3& point) {
    point = glm::vec3(0.0f);
    const Engine::Ray ray = camera.ScreenPointToRay(screenPos);
    if (std::abs(ray.Direction.y) < 1e-6f) return false;
    // From height 10 with a direction y of -0.5 the distance is 20; an upward ray gives a negative
    // one and is refused.
    const float distance = -ray.Origin.y / ray.Direction.y;
    if (!(distance > 0.0f)) return false;
    point = ray.GetPoint(distance);
    return true;
}

}  // namespace Mechanics::PointerRays
