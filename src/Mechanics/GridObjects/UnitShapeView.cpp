#include "Mechanics/GridObjects/UnitShapeView.h"

#include "Engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Mechanics {

namespace {
constexpr float PopSeconds = 0.25f;

// Longer numbers get a smaller font so they stay inside the shape.
float LabelScaleFor(std::size_t digits) {
    if (digits <= 2) return 1.0f;
    if (digits == 3) return 0.8f;
    return 0.62f;
}
}  // namespace

void UnitShapeView::Awake() {
    if (!Shape) return;
    _baseSize = Shape->Size;
    _baseAlpha = Shape->Colour.A;
    _baseLabelSize = Shape->LabelSize;
    _baseLabelAlpha = Shape->LabelColour.A;
    _captured = true;
}

void UnitShapeView::UpdatePowerDisplay(int power, bool animate) {
    if (!Shape) return;
    if (!_captured) Awake();
    Shape->Label = std::to_string(power);
    Shape->LabelSize = _baseLabelSize * LabelScaleFor(Shape->Label.size());
    if (animate) _pop = 1.0f;
}

void UnitShapeView::LateUpdate() {
    if (!Shape) return;
    float scale = 1.0f + 0.18f * std::sin(_pop * 3.14159265f);
    float alpha = _baseAlpha;
    _pop = std::max(0.0f, _pop - Engine::Time::DeltaTime() / PopSeconds);

    if (UnitAnimator && UnitAnimator->HasController()) {
        const Engine::AnimatorStateInfo state = UnitAnimator->GetCurrentStateInfo();
        const float t = std::clamp(state.NormalizedTime, 0.0f, 1.0f);
        if (state.IsTag("Unit_Die")) {
            scale *= 1.0f - 0.7f * t;
            alpha *= 1.0f - t;
        } else if (state.IsName("Attack")) {
            scale *= 1.0f + 0.12f * std::sin(t * 3.14159265f);
        }
    }
    Shape->Size = _baseSize * scale;
    Shape->Colour.A = alpha;
    Shape->LabelColour.A = _baseLabelAlpha * (alpha / std::max(_baseAlpha, 0.001f));
}

}  // namespace Mechanics
