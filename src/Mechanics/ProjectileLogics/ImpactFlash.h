#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/World/WorldSprites.h"

namespace Mechanics {

// A white flash that swells and fades where a shot hits, replayed each time its node is shown.
class ImpactFlash : public Engine::Component {
public:
    Engine::Ref<Engine::ShapeRenderer> Shape;
    float Lifetime = 0.3f;

protected:
    void Awake() override;
    void OnEnable() override { _age = 0.0f; }
    void LateUpdate() override;

private:
    glm::vec2 _baseSize{1.0f, 1.0f};
    float _baseAlpha = 1.0f;
    float _age = 0.0f;
};

// The flying look of a projectile's model. The board is seen from above, so the arc's height shows
// as size: the higher the shot, the larger it looks. While the projectile's animator runs (after
// impact) the model shrinks away.
class ProjectileLook : public Engine::Component {
public:
    Engine::Ref<Engine::ShapeRenderer> Shape;
    Engine::Ref<Engine::Animator> ImpactAnimator;
    float SizePerHeight = 0.25f;  // growth per world unit of height

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 _baseSize{1.0f, 1.0f};
};

}  // namespace Mechanics
