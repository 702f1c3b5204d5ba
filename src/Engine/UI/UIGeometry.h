#pragma once
#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

// The point of a rectangle's local space (canvas units relative to its pivot) under a screen
// point, for a canvas drawn over the screen. False when the rectangle is collapsed (a scale of 0),
// and local is left alone.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);

// Whether a screen point lies inside the rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);

}  // namespace Engine
