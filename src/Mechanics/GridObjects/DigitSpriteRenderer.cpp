#include "Mechanics/GridObjects/DigitSpriteRenderer.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/World/WorldSprites.h"

namespace Mechanics {

Engine::Prefab RegisterDigitTemplate(Engine::PrefabRegistry& prefabs) {
    return prefabs.Register("Units/Digit", [](Engine::SceneNode& root) {
        auto& sprite = root.AddComponent<DigitSpriteRenderer>();
        auto& shape = root.AddComponent<Engine::ShapeRenderer>();
        shape.Shape = Engine::ShapeKind::None;
        shape.Depth = 6;  // over every unit
        // Digits sit on a parent turned so that they run across the screen; the glyphs stand upright.
        shape.RotationOffsetDegrees = -90.0f;
        const Engine::Ref<DigitSpriteRenderer> digit(sprite);
        shape.CustomDraw = [digit](const Engine::WorldDrawContext& context) {
            const DigitSpriteRenderer* d = digit.Get();
            if (!d || !d->Sprite) return;
            DrawDigitGlyph(context.MakePainter(), *d->Sprite, d->Height, d->Color,
                           d->OutlineColor.WithAlpha(d->OutlineColor.A * d->Color.A));
        };
    });
}

}  // namespace Mechanics
