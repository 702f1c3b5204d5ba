/*
 * Converts world and screen points to canvas units in a chain: pixels become a fraction of the
 * screen, which ViewportToCanvasPosition measures from the middle and scales by the canvas size,
 * with z always 0.
 */
#include "Toolkit/Extensions/Components/CanvasExtensions.h"

#include "Engine/Camera/Camera.h"
#include "Engine/UI/Canvas.h"

#include <cmath>

namespace Toolkit {
inline namespace CanvasExtensions {

namespace {

bool HasArea(glm::vec2 size) { return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y); }

glm::vec3 ScreenToViewport(glm::vec2 screen, glm::vec2 screenSize) {
    // This fraction becomes (0, 0) on the canvas, and returning it early avoids dividing by zero.
    if (!HasArea(screenSize)) return {0.5f, 0.5f, 0.0f};
    return {screen.x / screenSize.x, screen.y / screenSize.y, 0.0f};
}

}  // namespace

glm::vec3 ViewportToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& viewportPosition) {
    const glm::vec2 size = canvas.ScaleFactor() > 0.0f ? canvas.Size() : glm::vec2(0.0f);
    if (!HasArea(size)) return glm::vec3(0.0f);
    // On an 800 by 600 canvas, (0.75, 0.25) gives (200, -150).
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0.0f};
}

glm::vec3 WorldToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& worldPosition, const Engine::Camera& camera) {
    const glm::vec3 screen = camera.WorldToScreenPoint(worldPosition);
    // Divides by the camera's viewport size, not the canvas's screen size, and drops the depth.
    return ViewportToCanvasPosition(canvas, ScreenToViewport(screen, camera.ViewportSize()));
}

glm::vec3 ScreenToCanvasPosition(const Engine::Canvas& canvas, const glm::vec3& screenPosition) {
    return ViewportToCanvasPosition(canvas, ScreenToViewport(screenPosition, canvas.ScreenSize()));
}

}  // namespace CanvasExtensions
}  // namespace Toolkit
