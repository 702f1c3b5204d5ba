/*
 * Builds rotations from a look direction. LookRotation answers unusable input with identity or a
 * replacement hint before glm sees it; LookOnlyY and LookOnlyZ pass its result through KeepAxis,
 * which strips the other two axes.
 */
#include "Toolkit/Extensions/Values/QuaternionExtension.h"

#include <cmath>

namespace Toolkit {
inline namespace QuaternionExtension {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    // The negated comparison also catches a NaN length, because a comparison with NaN is false;
    // isfinite catches an infinite one.
    if (!(length > 1e-6f) || !std::isfinite(length)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 direction = forward / length;
    glm::vec3 hint = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(direction, hint)) > 0.999f) {
        // Parallel to the hint: any hint across the direction will do; prefer world up, then forward.
        hint = std::abs(direction.y) < 0.999f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    return glm::normalize(glm::quatLookAtLH(direction, hint));
}

namespace QuaternionDetail {

glm::quat KeepAxis(const glm::quat& rotation, int axis) {
    glm::quat kept(rotation.w, 0.0f, 0.0f, 0.0f);
    kept[axis] = rotation[axis];
    const float length = glm::length(kept);
    // A half turn about another axis has w 0 and nothing on this one, so there is no length to
    // divide by.
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return kept / length;
}

}  // namespace QuaternionDetail

glm::quat LookOnlyY(const glm::vec3& to) { return QuaternionDetail::KeepAxis(LookRotation(to, glm::vec3(0.0f, 0.0f, 1.0f)), 1); }

glm::quat LookOnlyZ(const glm::vec3& to) { return QuaternionDetail::KeepAxis(LookRotation(to, glm::vec3(0.0f, 0.0f, 1.0f)), 2); }

}  // namespace QuaternionExtension
}  // namespace Toolkit
