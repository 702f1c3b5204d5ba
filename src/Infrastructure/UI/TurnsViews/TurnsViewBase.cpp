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
    const glm::vec3 screen = camera->WorldToScreenPoint(target->Position());
    // Under a root canvas a node's world position is a screen point.
    Node().SetPosition({screen.x, screen.y, 0.0f});
}

}  // namespace Infrastructure
