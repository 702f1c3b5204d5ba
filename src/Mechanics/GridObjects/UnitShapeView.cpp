/*
 * Recomputes a unit's size, offset, turn and alpha each frame from the idle breath and the
 * animator's current state. The results are built on values captured once, not on the last
 * frame's, so nothing piles up; changes made elsewhere to these properties are overwritten.
 */
#include "Mechanics/GridObjects/UnitShapeView.h"

#include "Engine/Core/Random.h"
#include "Engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Mechanics {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

// Leaves without capturing when no shape is set yet, so LateUpdate calls it again once there is
// one.
void UnitShapeView::Awake() {
    if (!Shape) return;
    _baseSize = Shape->Size;
    _baseOffset = Shape->Offset;
    _baseAlpha = Shape->Colour.A;
    _phase = Engine::Random::Range(0.0f, 2.0f * Pi);
    _captured = true;
}

void UnitShapeView::LateUpdate() {
    if (!Shape) return;
    if (!_captured) Awake();
    const float time = static_cast<float>(Engine::Time::ScaledTime());
    glm::vec2 scale{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
    float turn = 0.0f;
    float alpha = _baseAlpha;

    const float breath = std::sin(time * 2.4f + _phase);
    scale += glm::vec2(-0.015f, 0.03f) * breath * IdleBreath;
    if (UnitAnimator && UnitAnimator->HasController()) {
        const Engine::AnimatorStateInfo state = UnitAnimator->GetCurrentStateInfo();
        // Held to 0..1 because the death formulas would give a negative height and alpha beyond
        // it.
        const float t = std::clamp(state.NormalizedTime, 0.0f, 1.0f);
        if (state.IsTag("Unit_Die")) {
            // Squashed, spun and faded out.
            scale *= glm::vec2(1.0f + 0.3f * t, 1.0f - 0.8f * t);
            turn = 90.0f * t * t;
            alpha *= 1.0f - t;
        } else if (state.IsName("Attack")) {
            // A kick back from the shot, then a pop.
            const float kick = std::sin(t * Pi);
            // Zero at both ends; halfway, the kick is 0.08 * 1 * 0.5 = 0.04.
            offset.y -= Facing * 0.08f * kick * (1.0f - t);
            scale *= 1.0f + 0.1f * kick;
        } else if (state.IsName("Move")) {
            turn = 8.0f * std::sin(t * 2.0f * Pi);
            offset.y += 0.03f * std::abs(std::sin(t * 2.0f * Pi));
        }
    }
    Shape->Size = _baseSize * scale;
    Shape->Offset = _baseOffset + offset;
    Shape->RotationOffsetDegrees = turn;
    Shape->Colour.A = alpha;
}

}  // namespace Mechanics
