/*
 * Keeps a counter on its target's screen point: Init stores the target and places the view at
 * once, then each Update repeats Follow.
 */
#include "Infrastructure/UI/TurnsViews/TurnsViewBase.h"

#include "Engine/Camera/Camera.h"

namespace Infrastructure {

void TurnsViewBase::Init(int, Engine::SceneNode* followTarget) {
    _followTarget = followTarget;
    Follow();
}

void TurnsViewBase::Follow() {
    Engine::SceneNode* target = _followTarget.Get();
    if (!target) return;
    if (!_camera || !_camera->IsActiveAndEnabled()) _camera = Engine::Camera::Main();
    Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const glm::vec3 world = target->Position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Projecting a second point one unit along the camera's right gives the scale: screen x of 400
    // and 460 makes 60 pixels per unit.
    const glm::vec3 right = camera->Node().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 across = camera->WorldToScreenPoint(world + right);
    _pixelsPerUnit = glm::length(glm::vec2(across.x - screen.x, across.y - screen.y));
    // Under a root canvas a node's world position is a screen point.
    Node().SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace Infrastructure
