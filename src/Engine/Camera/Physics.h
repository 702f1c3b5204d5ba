#pragma once
#include "Engine/Camera/BoxCollider.h"
#include "Engine/Camera/Ray.h"
#include "Engine/Scene/Object.h"

namespace Engine {

struct RaycastHit {
    Ref<BoxCollider> Collider;
    glm::vec3 Point{0.0f};
    float Distance = 0.0f;  // world units along the ray
};

// Ray tests against the box colliders of the active scene.
class Physics {
public:
    // The nearest active, enabled collider the ray enters within maxDistance; false (and an empty
    // hit) when there is none.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit);
};

}  // namespace Engine
