#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Task.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Mechanics {

class DigitSpriteRenderer;

// Shows the digits of one power display update: at once, or counting towards each digit with a
// pop and a shake. The routines it starts run on its owner and are stopped by StopAll.
class DigitShieldAnimator {
public:
    struct Settings {
        std::vector<const DigitGlyph*> NumberSprites;
        Engine::Rgba DigitColor = Engine::Rgba::White;
        glm::vec3 DigitScale{0.8f};
        float ShakeStrength = 0.1f;
        float ScrambleDuration = 0.3f;
        float ScrambleInterval = 0.05f;
    };

    DigitShieldAnimator(Settings settings, Engine::Component& owner) : _settings(std::move(settings)), _owner(owner) {}

    void AnimateDigit(Engine::SceneNode& transform, DigitSpriteRenderer& renderer, int digit, bool animate);
    void StopAll();

    // The index in the sprites of what the renderer shows; 9 when it shows none of them.
    int ShownDigit(const DigitSpriteRenderer& renderer) const;

private:
    Engine::Task<> DecreaseDigitAnimation(Engine::Ref<Engine::SceneNode> transform, Engine::Ref<DigitSpriteRenderer> renderer, int target);
    const DigitGlyph* SpriteOf(int digit) const;

    Settings _settings;
    Engine::Ref<Engine::Component> _owner;
    std::vector<Engine::RoutineHandle> _routines;
};

}  // namespace Mechanics
