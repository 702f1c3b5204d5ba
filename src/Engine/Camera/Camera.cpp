/*
 * Converts between world points and viewport pixels for an orthographic camera, and finds the
 * scene's main one. Both conversions turn the camera's local axes into world space and pass
 * through a 0..1 view coordinate with y up, flipped for pixels. They are inverses across the
 * screen plane, so a change to one needs the same change in the other.
 */
#include "Engine/Camera/Camera.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <cmath>

namespace Engine {

void Camera::SetOrthographicSize(float halfHeight) {
    // The negated test also catches NaN; a size of 0 would make the projection divide by zero.
    if (!(halfHeight > 0.0f) || !std::isfinite(halfHeight)) {
        Log::Warning("Camera: ignored orthographic size {0}", halfHeight);
        return;
    }
    _orthographicSize = halfHeight;
}

void Camera::SetNearClipPlane(float distance) {
    // Any finite distance is kept, negative ones too, which put ray origins behind the node.
    if (std::isfinite(distance)) _near = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isfinite(distance)) _far = distance;
}

void Camera::SetViewportSize(glm::vec2 pixels) {
    // Aspect and ScreenPointToRay divide by these, so both must stay above zero.
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Warning("Camera: ignored viewport size {0} x {1}", pixels.x, pixels.y);
        return;
    }
    _viewportSize = pixels;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::quat rotation = Node().Rotation();
    const glm::vec3 offset = world - Node().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // At size 5 and 1080 x 1920 the half width is 2.8125; a point that far to the right gives 1,
    // which is pixel 1080.
    const float viewX = 0.5f + glm::dot(offset, rotation * glm::vec3(1, 0, 0)) / (2.0f * halfWidth);
    const float viewY = 0.5f + glm::dot(offset, rotation * glm::vec3(0, 1, 0)) / (2.0f * halfHeight);
    // The depth is measured from the node, not the near plane, and is negative behind the camera.
    return {viewX * _viewportSize.x, (1.0f - viewY) * _viewportSize.y, glm::dot(offset, rotation * glm::vec3(0, 0, 1))};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::quat rotation = Node().Rotation();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    const float viewX = screen.x / _viewportSize.x;
    const float viewY = 1.0f - screen.y / _viewportSize.y;
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    Ray ray;
    // The middle pixel (540, 960 by default) gives no sideways shift, leaving the node's position
    // moved forward by the near distance.
    ray.Origin = Node().Position() + rotation * glm::vec3(1, 0, 0) * ((viewX - 0.5f) * 2.0f * halfWidth) +
                 rotation * glm::vec3(0, 1, 0) * ((viewY - 0.5f) * 2.0f * halfHeight) + forward * _near;
    ray.Direction = glm::normalize(forward);
    return ray;
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    Scene* scene = Runtime::Current().Scenes().Active();
    if (!scene) return nullptr;
    for (Camera* camera : scene->AllComponents<Camera>())
        if (camera->IsMainCamera() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace Engine
