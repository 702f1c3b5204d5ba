#include "Engine/UI/UIRenderer.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void DrawNode(SceneNode& node, UIDrawContext context) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    RectMask* mask = nullptr;
    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) context.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f)
            context = context.ScaledAbout(glm::vec2(node.Position()), scale->DrawScale());
        if (auto* m = dynamic_cast<RectMask*>(c.get())) mask = m;
    }
    // A branch faded out completely draws nothing.
    if (context.Alpha <= 0.0f) return;
    if (mask) context.Renderer->PushClip(context.Map(mask->ClipRect()));
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled()) g->Draw(context);
    for (auto& child : node.Children()) DrawNode(*child, context);
    if (mask) context.Renderer->PopClip();
}

bool Covers(SceneNode& node, float alpha, const RectF& output) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return false;
    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        // Scaled or clipped branches may leave gaps: not worth following.
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f) return false;
        if (dynamic_cast<RectMask*>(c.get())) return false;
    }
    if (alpha < 1.0f) return false;
    for (auto& c : node.Components()) {
        auto* image = dynamic_cast<Image*>(c.get());
        if (!image || image->IsDestroyed() || !image->IsActiveAndEnabled()) continue;
        const Sprite& sprite = image->GetSprite();
        const bool plain = sprite.Shape == ImageShape::Rectangle && sprite.CornerRadius <= 0.0f && image->Blend == BlendMode::Normal &&
                           (image->Type == ImageType::Simple || image->FillAmount() >= 1.0f);
        if (!plain || image->DrawColor(alpha).A < 1.0f) continue;
        const RectF rect = image->ScreenRect();
        if (rect.X <= output.X && rect.Y <= output.Y && rect.Right() >= output.Right() && rect.Bottom() >= output.Bottom()) return true;
    }
    for (auto& child : node.Children())
        if (Covers(*child, alpha, output)) return true;
    return false;
}

}  // namespace

bool UIRenderer::CoversOutput(IRenderer& renderer, const Scene& scene) {
    const glm::ivec2 size = renderer.OutputSize();
    const RectF output{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    for (Canvas* canvas : Canvas::RootCanvases(scene))
        if (Covers(canvas->Node(), 1.0f, output)) return true;
    return false;
}

void UIRenderer::DrawCanvas(IRenderer& renderer, Canvas& canvas) {
    const glm::ivec2 output = renderer.OutputSize();
    if (output.x > 0 && output.y > 0) canvas.SetScreenSize(glm::vec2(output));
    canvas.UpdateLayout();
    UIDrawContext context;
    context.Renderer = &renderer;
    context.RootCanvas = &canvas;
    DrawNode(canvas.Node(), context);
}

void UIRenderer::Draw(IRenderer& renderer, const Scene& scene, const std::optional<Rgba>& barColour) {
    const auto canvases = Canvas::RootCanvases(scene);
    for (Canvas* canvas : canvases) DrawCanvas(renderer, *canvas);
    if (!barColour || canvases.empty()) return;
    // Bars around the first canvas that keeps the reference shape.
    for (Canvas* canvas : canvases) {
        const auto* scaler = canvas->Node().GetComponent<CanvasScaler>();
        if (!scaler || !scaler->Letterbox) continue;
        const RectF v = canvas->Viewport();
        const glm::vec2 screen = canvas->ScreenSize();
        const RectF bars[4] = {
            {0, 0, screen.x, v.Y},
            {0, v.Bottom(), screen.x, screen.y - v.Bottom()},
            {0, v.Y, v.X, v.H},
            {v.Right(), v.Y, screen.x - v.Right(), v.H},
        };
        for (const RectF& bar : bars)
            if (!bar.IsEmpty()) renderer.FillRect(bar, *barColour);
        break;
    }
}

}  // namespace Engine
