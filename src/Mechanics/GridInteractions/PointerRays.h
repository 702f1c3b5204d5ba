#pragma once
#include "Engine/Camera/Camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Mechanics {

class GridCell;

// Picking from screen points through a camera. Only cells carry colliders, so a hit is a cell.
namespace PointerRays {

// The GridCell whose collider the camera ray through the point hits first; nullptr when none.
GridCell* RaycastToCell(const Engine::Camera& camera, glm::vec2 screenPos);
// The first collider hit, with its point.
bool RaycastToCollider(const Engine::Camera& camera, glm::vec2 screenPos, glm::vec3& point);
// Where the camera ray meets the ground plane y = 0; false when it runs parallel or meets it behind.
bool RaycastToPlane(const Engine::Camera& camera, glm::vec2 screenPos, glm::vec3& point);

}  // namespace PointerRays
}  // namespace Mechanics
