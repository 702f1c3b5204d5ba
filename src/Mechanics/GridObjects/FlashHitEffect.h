#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class ShapeRenderer;
}

namespace Mechanics {

// The hit flash of a unit, on the unit's node: its drawings flash towards white, it kicks round and
// shakes, then comes to rest where it was made. A unit without one skips it.
class FlashHitEffect : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ShapeRenderer>> renderersToFlash;
    float flashDuration = 0.1f;
    float shakeDuration = 0.2f;
    float shakeStrength = 0.15f;
    // Degrees about the axis that faces the camera.
    float kickBackAngle = 20.0f;

    // Completes when the flash, kick and shake have finished.
    virtual Engine::Task<> FlashAndShake();
    // Fills renderersToFlash with every shape drawn below this component.
    void AutoDependence();

protected:
    void Awake() override;

private:
    struct Material {
        Engine::Ref<Engine::ShapeRenderer> Renderer;
        float BaseFlash = 0;
        Engine::Rgba BaseColour;
    };
    std::vector<Material> _materialInstances;
    Engine::Rgba _hitColor = Engine::Rgba::White;
    glm::vec3 _originalPosition{0.0f};
};

}  // namespace Mechanics
