/*
 * Moves its node in an endless chain of short legs. OnEnable records the resting pose, LoopSway
 * tweens to a random pose near it, and the end of each position tween calls LoopSway again until
 * StopSway kills the tweens and restores the recorded pose.
 */
#include "Infrastructure/Cameras/CameraSwayer.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"

#include <cmath>

namespace Infrastructure {

namespace {
// Euler angles in degrees, each in 0..360.
glm::vec3 PositiveEulerDegrees(const glm::quat& rotation) {
    glm::vec3 degrees = glm::degrees(glm::eulerAngles(rotation));
    // The inner fmod keeps the sign of its input, so a turn is added and the remainder taken
    // again: -90 becomes 270, and 370 becomes 10.
    for (int i = 0; i < 3; ++i) degrees[i] = std::fmod(std::fmod(degrees[i], 360.0f) + 360.0f, 360.0f);
    return degrees;
}

float Offset(float strength) { return Engine::Random::Range(-strength, strength); }
}  // namespace

void CameraSwayer::OnEnable() {
    _originalPosition = Node().LocalPosition();
    _originalRotation = Node().LocalRotation();
    LoopSway();
}

void CameraSwayer::LoopSway() {
    const float px = Offset(positionStrength), py = Offset(positionStrength), pz = Offset(positionStrength);
    const glm::vec3 targetPosition = _originalPosition + glm::vec3(px, py, pz);
    const float rx = Offset(rotationStrength), ry = Offset(rotationStrength), rz = Offset(rotationStrength);
    const glm::vec3 targetAngles = PositiveEulerDegrees(_originalRotation) + glm::vec3(rx, ry, rz);

    _positionTween.Kill();
    _rotationTween.Kill();
    Engine::Ref<CameraSwayer> self(*this);
    // Only the position tween starts the next leg. Both tweens last equally long, and chaining the
    // rotation too would call LoopSway twice per leg.
    _positionTween = Engine::Tweens::LocalMove(Node(), targetPosition, swayDuration)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLink(*this)
                         .OnComplete([self] {
                             if (self) self->LoopSway();
                         });
    _rotationTween =
        Engine::Tweens::LocalRotate(Node(), targetAngles, swayDuration, Engine::RotateMode::Fast).SetEase(Engine::Ease::InOutSine).SetLink(*this);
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
