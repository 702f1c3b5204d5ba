/*
 * Tests a ray against a box by carrying the ray into the node's local space, where the box is
 * axis-aligned, and clipping it against the three pairs of faces. The hit is written only after
 * every check has passed.
 */
#include "Engine/Camera/BoxCollider.h"

#include "Engine/Camera/Physics.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const float length = glm::length(ray.Direction);
    // Written as a negation so that a NaN length is rejected too.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 direction = ray.Direction / length;

    const glm::mat4 localToWorld = Node().LocalToWorld();
    // A node scaled to nothing on some axis has no box to hit.
    if (std::abs(glm::determinant(glm::mat3(localToWorld))) < 1e-12f) return false;
    const glm::mat4 worldToLocal = glm::inverse(localToWorld);
    // The map is affine, so a distance along the local ray is the same distance in the world.
    const glm::vec3 origin = glm::vec3(worldToLocal * glm::vec4(ray.Origin, 1.0f));
    // Must stay unnormalised so that t below is in world units: at scale 2 a unit direction
    // becomes 0.5 long, and a face 2 local units away gives t = 4.
    const glm::vec3 localDirection = glm::vec3(worldToLocal * glm::vec4(direction, 0.0f));

    const glm::vec3 half = glm::abs(_size) * 0.5f;
    const glm::vec3 min = _center - half, max = _center + half;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing could give infinities or NaN, so the origin
        // itself must lie between them.
        if (std::abs(localDirection[axis]) < 1e-12f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
            continue;
        }
        float t1 = (min[axis] - origin[axis]) / localDirection[axis];
        float t2 = (max[axis] - origin[axis]) / localDirection[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // A negative entry means the ray starts inside the box or the box lies behind it.
    if (enter < 0.0f || enter > maxDistance) return false;
    hit.Collider = Ref<BoxCollider>(this);
    hit.Distance = enter;
    hit.Point = ray.Origin + direction * enter;
    return true;
}

}  // namespace Engine
