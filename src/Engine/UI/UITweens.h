#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Tweens/Tween.h"

#include <glm/vec2.hpp>

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of interface values. Each is linked to its component's life (a destroyed widget stops
// its tweens quietly). Fades, colours and fills target their component; the anchored position
// targets the node, like the node tweens (TweenManager::KillTarget).
namespace Tweens {

Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);  // the colour's alpha
Tween Color(Graphic& graphic, const Rgba& endValue, float duration);
Tween FillAmount(Image& image, float endValue, float duration);
Tween AnchoredPosition(RectTransform& rect, glm::vec2 endValue, float duration);

}  // namespace Tweens
}  // namespace Engine
