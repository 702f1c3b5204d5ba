#include "Engine/UI/UIRenderer.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ModalBackdrop.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Which part of the interface a walk draws: all of it, what lies beneath the modal node (its own
// graphics included, its children not), or what lies above it (its children and all after).
struct Pass {
    enum class Part { All, Beneath, Above } Draws = Part::All;
    const SceneNode* Modal = nullptr;
    bool Reached = false;  // the walk has passed the modal node
};

void DrawNode(SceneNode& node, UIDrawContext context, Pass& pass) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    if (pass.Draws == Pass::Part::Beneath && pass.Reached) return;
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
    const bool modal = &node == pass.Modal;
    bool drawOwn = pass.Draws == Pass::Part::All || (pass.Draws == Pass::Part::Beneath) || pass.Reached;
    if (modal) drawOwn = pass.Draws != Pass::Part::Above;
    if (mask) context.Renderer->PushClip(context.Map(mask->ClipRect()));
    if (drawOwn)
        for (auto& c : node.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled()) g->Draw(context);
    if (modal) pass.Reached = true;
    if (!(modal && pass.Draws == Pass::Part::Beneath))
        for (auto& child : node.Children()) DrawNode(*child, context, pass);
    if (mask) context.Renderer->PopClip();
}

// The topmost active modal backdrop, in drawing order.
void FindModal(SceneNode& node, float alpha, ModalBackdrop*& found) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* m = dynamic_cast<ModalBackdrop*>(c.get())) found = m;
    }
    if (alpha <= 0.0f) return;
    for (auto& child : node.Children()) FindModal(*child, alpha, found);
}

void Mix(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }
void Mix(std::uint64_t& hash, float value) { Mix(hash, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
void Mix(std::uint64_t& hash, const RectF& r) {
    for (const float v : {r.X, r.Y, r.W, r.H}) Mix(hash, v);
}
void Mix(std::uint64_t& hash, const Rgba& c) {
    for (const float v : {c.R, c.G, c.B, c.A}) Mix(hash, v);
}

// Everything that decides how the part beneath the modal node looks, walked as DrawNode walks it.
void Signature(SceneNode& node, UIDrawContext context, Pass& pass, std::uint64_t& hash) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy() || pass.Reached) return;
    Mix(hash, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&node)));
    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) context.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f)
            context = context.ScaledAbout(glm::vec2(node.Position()), scale->DrawScale());
        if (auto* m = dynamic_cast<RectMask*>(c.get())) Mix(hash, m->ClipRect());
    }
    if (context.Alpha <= 0.0f) return;
    Mix(hash, context.Scale);
    Mix(hash, context.Offset.x);
    Mix(hash, context.Offset.y);
    for (auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->IsDestroyed() || !g->IsActiveAndEnabled()) continue;
        Mix(hash, g->ScreenRect());
        Mix(hash, g->DrawColor(context.Alpha));
        Mix(hash, std::abs(node.LossyScale().y));
        if (auto* image = dynamic_cast<Image*>(g)) {
            const Sprite& sprite = image->GetSprite();
            Mix(hash, static_cast<std::uint64_t>(sprite.Shape));
            Mix(hash, sprite.CornerRadius);
            Mix(hash, sprite.RingThickness);
            Mix(hash, static_cast<std::uint64_t>(sprite.Texture.Value));
            Mix(hash, static_cast<std::uint64_t>(sprite.Icon.size()));
            for (const IconPolygon& polygon : sprite.Icon) {
                Mix(hash, polygon.Color);
                for (const glm::vec2 p : polygon.Points) Mix(hash, p.x + 7.0f * p.y);
            }
            Mix(hash, static_cast<std::uint64_t>(image->Type) * 31 + static_cast<std::uint64_t>(image->Method) * 7 +
                          static_cast<std::uint64_t>(image->Blend));
            Mix(hash, image->FillAmount());
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            Mix(hash, static_cast<std::uint64_t>(std::hash<std::string>{}(text->GetText())));
            for (const float v : {text->FontSize, text->MinFontSize, text->MaxFontSize}) Mix(hash, v);
            Mix(hash, static_cast<std::uint64_t>(text->Bold) | static_cast<std::uint64_t>(text->Wrap) << 1 |
                          static_cast<std::uint64_t>(text->BestFit) << 2 | static_cast<std::uint64_t>(text->HorizontalAlign) << 4 |
                          static_cast<std::uint64_t>(text->VerticalAlign) << 8);
        }
    }
    if (&node == pass.Modal) {
        pass.Reached = true;
        return;
    }
    for (auto& child : node.Children()) Signature(*child, context, pass, hash);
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

namespace {

UIDrawContext LaidOut(IRenderer& renderer, Canvas& canvas) {
    const glm::ivec2 output = renderer.OutputSize();
    if (output.x > 0 && output.y > 0) canvas.SetScreenSize(glm::vec2(output));
    canvas.UpdateLayout();
    UIDrawContext context;
    context.Renderer = &renderer;
    context.RootCanvas = &canvas;
    return context;
}

}  // namespace

void UIRenderer::DrawCanvas(IRenderer& renderer, Canvas& canvas) {
    Pass all;
    DrawNode(canvas.Node(), LaidOut(renderer, canvas), all);
}

void UIRenderer::Draw(IRenderer& renderer, const Scene& scene, const std::optional<Rgba>& barColour, bool aloneOnFrame) {
    const auto canvases = Canvas::RootCanvases(scene);
    ModalBackdrop* modal = nullptr;
    if (aloneOnFrame)
        for (Canvas* canvas : canvases) FindModal(canvas->Node(), 1.0f, modal);
    if (!modal) {
        for (Canvas* canvas : canvases) DrawCanvas(renderer, *canvas);
    } else {
        // What lies beneath the popup is one picture until it changes.
        std::vector<UIDrawContext> contexts;
        for (Canvas* canvas : canvases) contexts.push_back(LaidOut(renderer, *canvas));
        const glm::ivec2 size = renderer.OutputSize();
        std::uint64_t key = 14695981039346656037ull;
        Mix(key, static_cast<std::uint64_t>(size.x) << 32 | static_cast<std::uint64_t>(size.y));
        Pass signature{Pass::Part::Beneath, &modal->Node()};
        for (std::size_t i = 0; i < canvases.size(); ++i) Signature(canvases[i]->Node(), contexts[i], signature, key);
        modal->Beneath.Draw(
            renderer, size, key,
            [&](IRenderer& target, glm::vec2) {
                Pass beneath{Pass::Part::Beneath, &modal->Node()};
                for (std::size_t i = 0; i < canvases.size(); ++i) {
                    UIDrawContext context = contexts[i];
                    context.Renderer = &target;
                    DrawNode(canvases[i]->Node(), context, beneath);
                }
            },
            {0.0f, 0.0f}, BlendMode::Opaque);
        Pass above{Pass::Part::Above, &modal->Node()};
        for (std::size_t i = 0; i < canvases.size(); ++i) DrawNode(canvases[i]->Node(), contexts[i], above);
    }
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
