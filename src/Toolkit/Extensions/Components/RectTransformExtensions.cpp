#include "Toolkit/Extensions/Components/RectTransformExtensions.h"

namespace Toolkit {
inline namespace RectTransformExtensions {

// Canvas y grows downwards here: the top inset is the top-left offset's y, the bottom inset the
// negated bottom-right offset's y.

void SetRect(Engine::RectTransform& rect, float left, float top, float right, float bottom) {
    rect.SetOffsetMin({left, top});
    rect.SetOffsetMax({-right, -bottom});
}

void SetRect(Engine::RectTransform& rect, float all) { SetRect(rect, all, all, all, all); }

Engine::RectTransform& SetLeft(Engine::RectTransform& rt, float x) {
    rt.SetOffsetMin({x, rt.OffsetMin().y});
    return rt;
}

Engine::RectTransform& SetBottom(Engine::RectTransform& rt, float y) {
    rt.SetOffsetMax({rt.OffsetMax().x, -y});
    return rt;
}

Engine::RectTransform& SetRight(Engine::RectTransform& rt, float x) {
    rt.SetOffsetMax({-x, rt.OffsetMax().y});
    return rt;
}

Engine::RectTransform& SetTop(Engine::RectTransform& rt, float y) {
    rt.SetOffsetMin({rt.OffsetMin().x, y});
    return rt;
}

void SetFullSizeOfParent(Engine::RectTransform& rect, glm::vec2 anchoredPosition) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition(anchoredPosition);
}

}  // namespace RectTransformExtensions
}  // namespace Toolkit
