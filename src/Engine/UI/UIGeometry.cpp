/*
 * Maps screen points into a rectangle's local space and tests whether they hit it. The containment
 * test relies on the mapping, so a rectangle that cannot be mapped is never hit.
 */
#include "Engine/UI/UIGeometry.h"

#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace Engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local) {
    const glm::mat4 toWorld = rect.Node().LocalToWorld();
    // Only the x-y part matters for a canvas facing the screen.
    const glm::mat2 linear{glm::vec2(toWorld[0]), glm::vec2(toWorld[1])};
    // A determinant near 0 means the axes have collapsed and the matrix has no usable inverse.
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const glm::vec2 origin(toWorld[3]);
    // Undoes screen = origin + linear * local: with scale 2 and origin (100, 50), the point (120,
    // 60) gives (10, 5).
    local = glm::inverse(linear) * (screenPoint - origin);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    const RectF r = rect.Rect();
    return local.x >= r.Left() && local.x <= r.Right() && local.y >= r.Top() && local.y <= r.Bottom();
}

}  // namespace Engine
