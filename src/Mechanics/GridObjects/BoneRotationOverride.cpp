#include "Mechanics/GridObjects/BoneRotationOverride.h"

#include "Engine/Runtime/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Mechanics {

void BoneRotationOverride::LateUpdate() {
    Engine::SceneNode* bone = targetBone.Get();
    if (!bone) return;
    // Kept within one turn so that a long game does not lose float precision.
    _angle = std::fmod(_angle + rotationSpeed * Engine::Time::DeltaTime(), 360.0f);
    // The turn about the axis is replaced; what the animation did about the other axes stays
    // (a twist-swing split, which unlike Euler angles does not flip past 90 degrees).
    glm::vec3 unit(0.0f);
    unit[static_cast<int>(axis)] = 1.0f;
    const glm::quat q = bone->LocalRotation();
    const glm::vec3 along = unit * glm::dot(glm::vec3(q.x, q.y, q.z), unit);
    glm::quat twist(q.w, along.x, along.y, along.z);
    const float length = glm::length(twist);
    twist = length > 1e-6f ? twist / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat swing = q * glm::inverse(twist);
    bone->SetLocalRotation(swing * glm::angleAxis(glm::radians(_angle), unit));
}

}  // namespace Mechanics
