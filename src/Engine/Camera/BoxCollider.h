#pragma once
#include "Engine/Camera/Ray.h"
#include "Engine/Scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

struct RaycastHit;

// An axis-aligned box in its node's local space (centre and size), moved, turned and scaled with
// the node. It is what rays pick.
class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : _center(center), _size(size) {}

    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }

    // Where the ray enters the box within maxDistance. A ray that starts inside the box does not
    // hit it. On a miss, hit is left as it was.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
