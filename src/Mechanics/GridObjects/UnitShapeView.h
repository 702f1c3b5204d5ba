#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/GridObjects/IPowerDisplay.h"

#include <glm/vec2.hpp>

namespace Mechanics {

// A unit drawn as a flat shape with its power written on it. It follows the unit's animator: a
// pop on attack and on a new number, shrinking and fading while the death state plays.
class UnitShapeView : public Engine::Component, public IPowerDisplay {
public:
    Engine::Ref<Engine::ShapeRenderer> Shape;
    Engine::Ref<Engine::Animator> UnitAnimator;

    void UpdatePowerDisplay(int power, bool animate) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 _baseSize{1.0f, 1.0f};
    float _baseAlpha = 1.0f;
    float _baseLabelSize = 0.45f;
    float _baseLabelAlpha = 1.0f;
    float _pop = 0.0f;  // 1 right after a change, falling to 0
    bool _captured = false;
};

}  // namespace Mechanics
