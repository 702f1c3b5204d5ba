#include "Infrastructure/UI/Screens/LoadingGlint.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Infrastructure {

void LoadingGlint::Update() {
    const float dt = Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
    if (period > 0.0f) _phase = std::fmod(_phase + dt / period, 1.0f);
    auto* rect = Node().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // The band runs from just inside the bar's left end to its right end, brightest midway.
    const float band = std::clamp(bandShare, 0.05f, 1.0f);
    const float left = _phase * (1.0f - band);
    rect->SetAnchors({left, 0.0f}, {left + band, 1.0f});
    if (auto* image = Node().GetComponent<Engine::Image>()) image->Color.A = 0.08f + 0.22f * std::sin(std::numbers::pi_v<float> * _phase);
}

}  // namespace Infrastructure
