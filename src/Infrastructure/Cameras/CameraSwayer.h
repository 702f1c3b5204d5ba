#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Tweens/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

// Keeps the camera drifting gently around its resting pose while enabled; each leg goes to a
// fresh random pose near the rest, so the drift never adds up.
class CameraSwayer final : public Engine::Component {
public:
    float swayDuration = 1.5f;
    float positionStrength = 0.01f;  // largest offset per axis, scene units
    float rotationStrength = 1.1f;   // largest offset per axis, degrees

    void LoopSway();
    // Back to the resting pose, tweens killed.
    void StopSway();
    // The Euler angles (degrees, each in 0..360) a leg adds its offsets to; glm::quat(radians) turns
    // them back into the rotation, also where glm::eulerAngles does not.
    static glm::vec3 RestingEulerDegrees(const glm::quat& rotation);

protected:
    void OnEnable() override;
    void OnDisable() override { StopSway(); }

private:
    glm::vec3 _originalPosition{0.0f};
    glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Tween _positionTween, _rotationTween;
};

}  // namespace Infrastructure
