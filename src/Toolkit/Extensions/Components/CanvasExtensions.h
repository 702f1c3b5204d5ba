#pragma once
#include <glm/glm.hpp>

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::CanvasExtensions::X. Canvas positions are canvas units
// from the canvas centre (y down, like the canvas); viewport points are fractions of the screen
// from its top-left corner. A screen or canvas of no size maps everything to the centre.
inline namespace CanvasExtensions {

glm::vec3 ViewportToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& viewportPosition);
glm::vec3 WorldToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& worldPosition, const Engine::Camera& camera);
// screenPosition in pixels of the canvas's screen.
glm::vec3 ScreenToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& screenPosition);

}  // namespace CanvasExtensions
}  // namespace Toolkit
