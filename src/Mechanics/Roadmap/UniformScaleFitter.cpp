/*
 * Finds its own rectangle and the canvas above in Awake, then compares their sizes on each Fit. A
 * missing rectangle or a width near zero leaves everything unchanged, which keeps the scale
 * division valid.
 */
#include "Mechanics/Roadmap/UniformScaleFitter.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mechanics {

void UniformScaleFitter::Awake() {
    _rectTransform = Node().GetComponent<Engine::RectTransform>();
    if (Engine::SceneNode* parent = Node().Parent())
        if (Engine::Canvas* canvas = Engine::Canvas::Of(*parent)) _parentCanvasRect = canvas->Node().GetComponent<Engine::RectTransform>();
}

void UniformScaleFitter::Fit() {
    Engine::RectTransform* own = _rectTransform.Get();
    Engine::RectTransform* canvas = _parentCanvasRect.Get();
    if (!own || !canvas) return;
    const glm::vec2 size = own->Size();
    const float tolerance = std::max(0.000001f * std::abs(size.x), 8.0f * std::numeric_limits<float>::min());
    if (std::abs(size.x) < tolerance) return;
    const glm::vec2 canvasSize = canvas->Size();
    const float s = canvasSize.x / size.x;
    Node().SetLocalScale({s, s, 1.0f});
    // The height is set in unscaled units: a 1000 by 1500 canvas and a width of 500 give s = 2, so
    // 750 is written and covers 1500.
    if (canvasSize.y < s * size.y) own->SetSizeDelta({own->SizeDelta().x, canvasSize.y / s});
}

}  // namespace Mechanics
