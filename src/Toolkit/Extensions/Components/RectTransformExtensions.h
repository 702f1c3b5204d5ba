#pragma once
#include "Engine/UI/RectTransform.h"

#include <glm/glm.hpp>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::RectTransformExtensions::X. Each side is an inset from
// the anchor frame's matching edge (positive: inwards).
inline namespace RectTransformExtensions {

void SetRect(Engine::RectTransform& rect, float left, float top, float right, float bottom);
// The same inset on every side.
void SetRect(Engine::RectTransform& rect, float all);
Engine::RectTransform& SetLeft(Engine::RectTransform& rt, float x);
Engine::RectTransform& SetBottom(Engine::RectTransform& rt, float y);
Engine::RectTransform& SetRight(Engine::RectTransform& rt, float x);
Engine::RectTransform& SetTop(Engine::RectTransform& rt, float y);
// Fills the parent, shifted by anchoredPosition.
void SetFullSizeOfParent(Engine::RectTransform& rect, glm::vec2 anchoredPosition);

}  // namespace RectTransformExtensions
}  // namespace Toolkit
