#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::QuaternionExtension::X. World up is +y, world forward +z.
inline namespace QuaternionExtension {

// The rotation that looks along `to` (world forward as the up hint, world up when `to` runs
// along forward), kept to its turn about y (LookOnlyY) or z (LookOnlyZ). The result is always a
// unit quaternion; a zero direction, or one with no turn about that axis left, gives identity.
glm::quat LookOnlyY(const glm::vec3& to);
glm::quat LookOnlyZ(const glm::vec3& to);

// The rotation that looks along forward with up as the hint, as every look helper here turns:
// identity for a zero forward, and world up, else world forward, as the hint when the two run
// (nearly) parallel.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

namespace QuaternionDetail {
// The quaternion with only w and one other part kept, renormalised (identity when nothing is left).
glm::quat KeepAxis(const glm::quat& rotation, int axis);
}  // namespace QuaternionDetail

}  // namespace QuaternionExtension
}  // namespace Toolkit
