#pragma once
#include "Engine/Camera/Ray.h"
#include "Engine/Scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// An orthographic camera on its node. It looks along the node's forward (local +z) with the
// node's up (local +y) at the top of the screen and local +x to the right; a camera that looks
// down at the board is rotated 90 degrees about x. Screen points are pixels of the viewport,
// origin top-left, y down.
class Camera : public Component {
public:
    // Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance);

    glm::vec2 ViewportSize() const { return _viewportSize; }
    void SetViewportSize(glm::vec2 pixels);
    // Width over height of the viewport.
    float Aspect() const { return _viewportSize.x / _viewportSize.y; }

    // Main() picks among cameras marked main (new cameras are).
    bool IsMainCamera() const { return _isMain; }
    void SetMainCamera(bool isMain) { _isMain = isMain; }

    // x, y: screen pixels; z: distance in front of the camera, in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray through a screen pixel, from the near plane along the view direction.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // The first active and enabled camera marked main in the active scene; nullptr when none.
    static Camera* Main();

private:
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    glm::vec2 _viewportSize{1080.0f, 1920.0f};
    bool _isMain = true;
};

}  // namespace Engine
