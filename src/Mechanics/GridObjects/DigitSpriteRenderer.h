#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Prefab.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"

namespace Mechanics {

// The sprite renderer of one digit object: shows one glyph (none: blank) in a colour, drawn by the
// node's ShapeRenderer.
class DigitSpriteRenderer final : public Engine::Component {
public:
    const DigitGlyph* Sprite = nullptr;
    Engine::Rgba Color = Engine::Rgba::White;
    Engine::Rgba OutlineColor = Engine::Rgba::FromHex(0x1B1F2E);
    float Height = 0.36f;  // world units
};

// "Units/Digit": one digit object for the power displays' pool.
Engine::Prefab RegisterDigitTemplate(Engine::PrefabRegistry& prefabs);

}  // namespace Mechanics
