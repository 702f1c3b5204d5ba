#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"
#include "Mechanics/GridObjects/DigitShieldAnimator.h"
#include "Mechanics/GridObjects/IPowerDisplay.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Engine {
class Container;
}

namespace Infrastructure {
class PlainPool;
}

namespace Mechanics {

class DigitSpriteRenderer;

// A unit's power as a row of pooled digit objects centred on a parent, counting to a new value
// with a pop and a shake.
class PowerDisplay final : public Engine::Component, public IPowerDisplay {
public:
    struct DigitSlot {
        Engine::Ref<Engine::SceneNode> Transform;
        Engine::Ref<DigitSpriteRenderer> Renderer;
        int TargetDigit = 0;
    };

    // Authored on the template.
    std::vector<const DigitGlyph*> numberSprites;
    Engine::Ref<Engine::SceneNode> shieldDisplayParent;
    Engine::Prefab digitPrefab;
    float digitSpacing = 0.4f;
    float scrambleDuration = 0.3f;
    float scrambleInterval = 0.05f;
    Engine::Rgba digitColor = Engine::Rgba::White;
    glm::vec3 digitScale{0.8f, 0.8f, 0.8f};
    float animationShakeStrength = 0.1f;
    // Longer numbers shrink the parent so that they stay this wide (local units); 0 keeps its scale.
    float fitWidth = 0.0f;

    void Construct(Infrastructure::PlainPool& digitPool);
    void InjectDependencies(Engine::Container& container) override;
    void UpdatePowerDisplay(int power, bool animate) override;

    const std::vector<Engine::Ref<Engine::SceneNode>>& ActiveDigits() const { return _activeDigits; }
    // The number last asked for (what the digits show, or count towards).
    int ShownPower() const { return _shownPower; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReturnDigits();

    std::vector<Engine::Ref<Engine::SceneNode>> _activeDigits;
    Infrastructure::PlainPool* _digitPool = nullptr;
    std::unique_ptr<DigitShieldAnimator> _shieldAnimator;
    glm::vec3 _parentScale{1.0f};
    int _shownPower = 0;
};

}  // namespace Mechanics
