#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

namespace Mechanics {

// Spins one bone about one of its local axes at a steady speed (a rotor, a wheel), on scaled
// time, after the animations of the frame; the other two axes are left to the animation.
class BoneRotationOverride final : public Engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Engine::Ref<Engine::SceneNode> targetBone;
    float rotationSpeed = 90.0f;  // degrees per second
    Axis axis = Axis::Y;

    float Angle() const { return _angle; }

protected:
    void LateUpdate() override;

private:
    float _angle = 0.0f;
};

}  // namespace Mechanics
