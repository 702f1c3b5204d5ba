#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/World/WorldSprites.h"

#include <glm/vec2.hpp>

namespace Mechanics {

// Moves a unit's drawing with its animator: a slow breath while idle, a recoil towards the enemies
// on attack, a waddle while moving, a squash, spin and fade while the death state plays.
class UnitShapeView : public Engine::Component {
public:
    Engine::Ref<Engine::ShapeRenderer> Shape;
    Engine::Ref<Engine::Animator> UnitAnimator;
    // Which way the unit faces on screen: +1 towers (they shoot up), -1 enemies.
    float Facing = 1.0f;
    // How much the unit breathes while idle (0: a crate stays still).
    float IdleBreath = 1.0f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 _baseSize{1.0f, 1.0f};
    glm::vec2 _baseOffset{0.0f, 0.0f};
    float _baseAlpha = 1.0f;
    float _phase = 0.0f;  // so that neighbours do not breathe in step
    bool _captured = false;
};

}  // namespace Mechanics
