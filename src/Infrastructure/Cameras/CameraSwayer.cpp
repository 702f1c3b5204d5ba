#include "Infrastructure/Cameras/CameraSwayer.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

namespace {
float Offset(float strength) { return Engine::Random::Range(-strength, strength); }
}  // namespace

// Euler angles in degrees, each in 0..360, that glm::quat(radians) turns back into the rotation
// (z after y after x). glm::eulerAngles does not round-trip when y is at +-90 degrees, as it is for
// the camera looking down at the board: there x and z turn about one axis and their split is left to
// rounding noise, which differs between processors. There z is taken as 0 and x carries the turn.
glm::vec3 CameraSwayer::RestingEulerDegrees(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
    const float cosY = std::hypot(m[0][0], m[0][1]);
    glm::vec3 radians{0.0f, std::atan2(-m[0][2], cosY), 0.0f};
    // Below this the split of x and z is more noise than angle; taking z as 0 is closer.
    if (cosY > 3e-4f) {
        radians.x = std::atan2(m[1][2], m[2][2]);
        radians.z = std::atan2(m[0][1], m[0][0]);
    } else {
        radians.x = std::atan2(-m[2][1], m[1][1]);
    }
    glm::vec3 degrees = glm::degrees(radians);
    for (int i = 0; i < 3; ++i) degrees[i] = std::fmod(std::fmod(degrees[i], 360.0f) + 360.0f, 360.0f);
    return degrees;
}

void CameraSwayer::OnEnable() {
    _originalPosition = Node().LocalPosition();
    _originalRotation = Node().LocalRotation();
    LoopSway();
}

void CameraSwayer::LoopSway() {
    const float px = Offset(positionStrength), py = Offset(positionStrength), pz = Offset(positionStrength);
    const glm::vec3 targetPosition = _originalPosition + glm::vec3(px, py, pz);
    const float rx = Offset(rotationStrength), ry = Offset(rotationStrength), rz = Offset(rotationStrength);
    const glm::vec3 targetAngles = RestingEulerDegrees(_originalRotation) + glm::vec3(rx, ry, rz);

    _positionTween.Kill();
    _rotationTween.Kill();
    Engine::Ref<CameraSwayer> self(*this);
    _positionTween =
        Engine::Tweens::LocalMove(Node(), targetPosition, swayDuration).SetEase(Engine::Ease::InOutSine).SetLink(*this).OnComplete([self] {
            if (self) self->LoopSway();
        });
    _rotationTween = Engine::Tweens::LocalRotate(Node(), targetAngles, swayDuration, Engine::RotateMode::Fast)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLink(*this);
}

void CameraSwayer::StopSway() {
    _positionTween.Kill();
    _rotationTween.Kill();
    _positionTween = {};
    _rotationTween = {};
    Node().SetLocalPosition(_originalPosition);
    Node().SetLocalRotation(_originalRotation);
}

}  // namespace Infrastructure
