/*
 * Builds tweens from a getter, a setter, an end value and a duration. The lambdas hold raw
 * pointers that do not keep the component alive, so SetLink is what ties the tween to its life.
 * SetTarget sets the object by which the tween can be found and killed.
 */
#include "Engine/UI/UITweens.h"

#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::Tweens {

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return To([g] { return g->Alpha; }, [g](const float& a) { g->Alpha = a; }, endAlpha, duration).SetTarget(g).SetLink(group);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return To([g] { return g->Color.A; }, [g](const float& a) { g->Color.A = a; }, endAlpha, duration).SetTarget(g).SetLink(graphic);
}

// Animates alpha along with the colour, so running it beside Fade on the same graphic makes both
// write Color.A.
Tween Color(Graphic& graphic, const Rgba& endValue, float duration) {
    Graphic* g = &graphic;
    return To([g] { return g->Color; }, [g](const Rgba& c) { g->Color = c; }, endValue, duration).SetTarget(g).SetLink(graphic);
}

Tween FillAmount(Image& image, float endValue, float duration) {
    Image* i = &image;
    return To([i] { return i->FillAmount(); }, [i](const float& v) { i->SetFillAmount(v); }, endValue, duration)
        .SetTarget(i)
        .SetLink(image);
}

// Targeting the node means that killing the node's tweens stops this one too; the RectTransform
// itself is not the target.
Tween AnchoredPosition(RectTransform& rect, glm::vec2 endValue, float duration) {
    RectTransform* r = &rect;
    return To([r] { return r->AnchoredPosition(); }, [r](const glm::vec2& p) { r->SetAnchoredPosition(p); }, endValue, duration)
        .SetTarget(&rect.Node())
        .SetLink(rect);
}

}  // namespace Engine::Tweens
