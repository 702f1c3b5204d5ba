#include "Engine/UI/UIRenderer.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ModalBackdrop.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace {

// What a walk does with live branches (see ILiveDrawing): draws them in place, leaves them out (a
// picture is being painted or keyed), or draws nothing but them (over a picture just shown).
enum class LiveParts { Draw, Skip, Only };

// Which part of the interface a walk draws: all of it, what lies beneath the modal node (its own
// graphics included, its children not), or what lies above it (its children and all after).
struct Pass {
    enum class Part { All, Beneath, Above } Draws = Part::All;
    const SceneNode* Modal = nullptr;
    bool Reached = false;  // the walk has passed the modal node
    LiveParts Live = LiveParts::Draw;
    // The cached layer whose picture is being painted: drawn as a plain branch.
    const SceneNode* Painting = nullptr;
};

// Live branches beneath the modal node are in the picture beneath it.
bool SkipsLive(const Pass& pass) { return pass.Live == LiveParts::Skip && (!pass.Modal || pass.Reached); }

// Every interface node has a rectangle, and a rectangle is none of the parts the walks look
// for: telling it by its type alone spares the walks most of their casts.
bool IsBareRect(const Component& c) { return &typeid(c) == &typeid(RectTransform); }
// Nor is a plain image or text any part that changes how its branch draws (a group, a scale, a
// mask, a layer, a backdrop, a live drawing).
bool ChangesNothing(const Component& c) {
    const std::type_info& type = typeid(c);
    return &type == &typeid(RectTransform) || &type == &typeid(Image) || &type == &typeid(Text);
}

bool IsLive(const SceneNode& node) {
    for (const auto& c : node.Components()) {
        if (ChangesNothing(*c) || c->IsDestroyed() || !c->Enabled()) continue;
        if (const auto* live = dynamic_cast<const ILiveDrawing*>(c.get()); live && live->IsLive()) return true;
    }
    return false;
}

bool Contains(const SceneNode& branch, const SceneNode* node) {
    for (const SceneNode* n = node; n; n = n->Parent())
        if (n == &branch) return true;
    return false;
}

void Mix(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }
void Mix(std::uint64_t& hash, float value) { Mix(hash, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
void Mix(std::uint64_t& hash, const RectF& r) {
    for (const float v : {r.X, r.Y, r.W, r.H}) Mix(hash, v);
}
void Mix(std::uint64_t& hash, const Rgba& c) {
    for (const float v : {c.R, c.G, c.B, c.A}) Mix(hash, v);
}

constexpr std::uint64_t HashSeed = 14695981039346656037ull;

// What a walk found out about the part it would draw: a key that changes with anything that
// decides how it looks, where it draws, and how many live branches it left out.
struct Survey {
    std::uint64_t Key = HashSeed;
    RectF Bounds{};
    bool HasBounds = false;
    int LiveLeftOut = 0;
    // Where the live branches left out draw.
    std::optional<RectF> LiveBounds;
    // A graphic whose look the key cannot tell: no picture may stand for it.
    bool Unknown = false;
    // Masked branches keyed apart (Key then holds the rest): asked for by the whole interface's
    // survey, the outermost masks only, as many as a kept frame holds.
    bool SplitMasks = false;
    bool InBranch = false;
    std::array<ClippedBranch, KeptFrame::MaxBranches> Branches{};
    std::size_t BranchCount = 0;

    // Everything, the clipped branches included.
    std::uint64_t WholeKey(std::uint64_t restKey) const;

    static RectF Union(const RectF& a, const RectF& b) { return RectF::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max())); }
    void Cover(const RectF& rect) {
        Bounds = HasBounds ? Union(Bounds, rect) : rect;
        HasBounds = true;
    }
};

std::uint64_t Survey::WholeKey(std::uint64_t restKey) const {
    for (std::size_t i = 0; i < BranchCount; ++i) Mix(restKey, Branches[i].Key);
    return restKey;
}

// Walked as DrawNode walks, without drawing.
void SurveyNode(SceneNode& node, UIDrawContext context, Pass& pass, Survey& survey) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    if (pass.Draws == Pass::Part::Beneath && pass.Reached) return;
    if (SkipsLive(pass) && IsLive(node)) {
        ++survey.LiveLeftOut;
        Survey live;
        Pass whole{Pass::Part::All, nullptr, false, LiveParts::Draw};
        SurveyNode(node, context, whole, live);
        survey.Unknown = survey.Unknown || live.Unknown;
        if (live.HasBounds) survey.LiveBounds = survey.LiveBounds ? Survey::Union(*survey.LiveBounds, live.Bounds) : live.Bounds;
        return;
    }
    std::uint64_t& hash = survey.Key;
    Mix(hash, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&node)));
    const RectMask* mask = nullptr;
    for (auto& c : node.Components()) {
        if (ChangesNothing(*c) || c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) context.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f)
            context = context.ScaledAbout(glm::vec2(node.Position()), scale->DrawScale());
        if (auto* m = dynamic_cast<RectMask*>(c.get())) {
            Mix(hash, m->ClipRect());
            mask = m;
        }
    }
    if (context.Alpha <= 0.0f) return;
    Mix(hash, context.Scale);
    Mix(hash, context.Offset.x);
    Mix(hash, context.Offset.y);
    const bool modal = &node == pass.Modal;
    const bool drawOwn = modal ? pass.Draws != Pass::Part::Above : pass.Draws != Pass::Part::Above || pass.Reached;
    if (drawOwn)
        for (auto& c : node.Components()) {
            if (IsBareRect(*c)) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->IsDestroyed() || !g->IsActiveAndEnabled()) continue;
            const RectF rect = g->ScreenRect();
            Mix(hash, rect);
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
                survey.Cover(context.Map(rect));
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                Mix(hash, static_cast<std::uint64_t>(std::hash<std::string>{}(text->GetText())));
                for (const float v : {text->FontSize, text->MinFontSize, text->MaxFontSize}) Mix(hash, v);
                Mix(hash, static_cast<std::uint64_t>(text->Bold) | static_cast<std::uint64_t>(text->Wrap) << 1 |
                              static_cast<std::uint64_t>(text->BestFit) << 2 | static_cast<std::uint64_t>(text->Ellipsis) << 3 |
                              static_cast<std::uint64_t>(text->HorizontalAlign) << 4 |
                              static_cast<std::uint64_t>(text->VerticalAlign) << 8);
                // A line wider than its box spills over its sides.
                const RectF mapped = context.Map(rect);
                survey.Cover({mapped.X - mapped.H, mapped.Y, mapped.W + 2 * mapped.H, mapped.H});
            } else if (dynamic_cast<CutoutMask*>(g)) {
                survey.Cover({-1e6f, -1e6f, 2e6f, 2e6f});  // over the whole canvas
            } else {
                survey.Unknown = true;
            }
        }
    if (modal) {
        pass.Reached = true;
        if (pass.Draws == Pass::Part::Beneath) return;
    }
    if (mask && survey.SplitMasks && !survey.InBranch && survey.BranchCount < survey.Branches.size()) {
        // What the mask clips draws inside its rectangle only: its children get a key of their own.
        const std::uint64_t rest = survey.Key;
        survey.Key = HashSeed;
        survey.InBranch = true;
        for (auto& child : node.Children()) SurveyNode(*child, context, pass, survey);
        survey.InBranch = false;
        survey.Branches[survey.BranchCount++] = {&node, survey.Key, context.Map(mask->ClipRect())};
        survey.Key = rest;
        return;
    }
    for (auto& child : node.Children()) SurveyNode(*child, context, pass, survey);
}

// Where a graphic may put pixels (output pixels), for leaving out what lies outside the clip;
// nullopt when that cannot be told.
std::optional<RectF> Reach(Graphic& graphic, const UIDrawContext& context) {
    const RectF rect = context.Map(graphic.ScreenRect());
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        // Soft edges, and the points of an icon, which may stand a little outside its box.
        const float margin = image->GetSprite().Shape == ImageShape::Icon ? 2.0f + 0.25f * std::max(rect.W, rect.H) : 2.0f;
        return RectF{rect.X - margin, rect.Y - margin, rect.W + 2 * margin, rect.H + 2 * margin};
    }
    // A line wider or taller than its box spills over its sides.
    if (dynamic_cast<Text*>(&graphic)) return RectF{rect.X - rect.H, rect.Y - rect.H, rect.W + 2 * rect.H, rect.H * 3};
    return std::nullopt;
}

bool Outside(const RectF& reach, const RectF& clip) {
    return reach.Right() <= clip.X || reach.X >= clip.Right() || reach.Bottom() <= clip.Y || reach.Y >= clip.Bottom();
}

void DrawNode(SceneNode& node, UIDrawContext context, Pass& pass, bool inLive = false);

// The branch of a node with a cached layer, from its picture when it held still, then its live
// branches over it. False, with nothing drawn, when the caller must draw the branch straight.
bool DrawLayer(SceneNode& node, CachedLayer& layer, const UIDrawContext& context, const Pass& pass) {
    Survey survey;
    Pass keyed{Pass::Part::All, nullptr, false, LiveParts::Skip};
    SurveyNode(node, context, keyed, survey);
    if (survey.Unknown || !survey.HasBounds) return false;
    IRenderer& renderer = *context.Renderer;
    const glm::ivec2 output = renderer.OutputSize();
    // Whole pixels, so that text and pixel rows land as they would on the frame.
    const glm::ivec2 min = glm::max(glm::ivec2(glm::floor(survey.Bounds.Min())), glm::ivec2(0));
    const glm::ivec2 max = glm::min(glm::ivec2(glm::ceil(survey.Bounds.Max())), output);
    if (max.x <= min.x || max.y <= min.y) return false;
    const glm::ivec2 size = max - min;
    std::uint64_t key = survey.Key;
    Mix(key, static_cast<std::uint64_t>(static_cast<std::uint32_t>(min.x)) << 32 | static_cast<std::uint32_t>(min.y));
    Mix(key, static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.x)) << 32 | static_cast<std::uint32_t>(size.y));
    const glm::vec2 topLeft(min);
    // One pointer captured: the painter fits in the function's own storage.
    const struct {
        SceneNode& Node;
        const UIDrawContext& Context;
        glm::vec2 TopLeft;
    } what{node, context, topLeft};
    const auto paint = [&what](IRenderer& target, glm::vec2 origin) {
        UIDrawContext inside = what.Context;
        inside.Renderer = &target;
        inside.Offset += origin - what.TopLeft;
        Pass plain{Pass::Part::All, nullptr, false, LiveParts::Skip, &what.Node};
        DrawNode(what.Node, inside, plain);
    };
    if (!layer.Picture.Draw(renderer, size, key, paint, topLeft, layer.Opaque ? BlendMode::Opaque : BlendMode::Normal)) return false;
    if (survey.LiveLeftOut > 0 && !SkipsLive(pass)) {
        Pass live{Pass::Part::All, nullptr, false, LiveParts::Only, &node};
        DrawNode(node, context, live);
    }
    return true;
}

void DrawNode(SceneNode& node, UIDrawContext context, Pass& pass, bool inLive) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    if (pass.Draws == Pass::Part::Beneath && pass.Reached) return;
    if (pass.Live != LiveParts::Draw && !inLive && IsLive(node)) {
        if (SkipsLive(pass)) return;  // drawn over the picture being painted
        if (pass.Live == LiveParts::Only) inLive = true;
    }
    RectMask* mask = nullptr;
    CachedLayer* layer = nullptr;
    for (auto& c : node.Components()) {
        if (ChangesNothing(*c) || c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) context.Alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f)
            context = context.ScaledAbout(glm::vec2(node.Position()), scale->DrawScale());
        if (auto* m = dynamic_cast<RectMask*>(c.get())) mask = m;
        if (auto* l = dynamic_cast<CachedLayer*>(c.get())) layer = l;
    }
    // A branch faded out completely draws nothing.
    if (context.Alpha <= 0.0f) return;
    const bool modal = &node == pass.Modal;
    bool drawOwn = pass.Draws == Pass::Part::All || (pass.Draws == Pass::Part::Beneath) || pass.Reached;
    if (modal) drawOwn = pass.Draws != Pass::Part::Above;
    // Looking for live branches only: the rest is in the picture beneath.
    const bool onlyLive = pass.Live == LiveParts::Only && !inLive;
    if (layer && drawOwn && !onlyLive && &node != pass.Painting && !(pass.Modal && Contains(node, pass.Modal)) &&
        DrawLayer(node, *layer, context, pass))
        return;
    if (mask) context.Renderer->PushClip(context.Map(mask->ClipRect()));
    if (drawOwn && !onlyLive) {
        const std::optional<RectF> clip = context.Renderer->Clip();
        for (auto& c : node.Components())
            if (auto* g = IsBareRect(*c) ? nullptr : dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled()) {
                // Hidden by the clip (scrolled out of a list, outside the part of the frame drawn again).
                if (clip)
                    if (const std::optional<RectF> reach = Reach(*g, context); reach && Outside(*reach, *clip)) continue;
                g->Draw(context);
            }
    }
    if (modal) pass.Reached = true;
    if (!(modal && pass.Draws == Pass::Part::Beneath))
        for (auto& child : node.Children()) DrawNode(*child, context, pass, inLive);
    if (mask) context.Renderer->PopClip();
}

// The topmost active modal backdrop, in drawing order.
void FindModal(SceneNode& node, float alpha, ModalBackdrop*& found) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    for (auto& c : node.Components()) {
        if (ChangesNothing(*c) || c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        if (auto* m = dynamic_cast<ModalBackdrop*>(c.get())) found = m;
    }
    if (alpha <= 0.0f) return;
    for (auto& child : node.Children()) FindModal(*child, alpha, found);
}

bool Covers(SceneNode& node, float alpha, const RectF& output) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return false;
    for (auto& c : node.Components()) {
        if (ChangesNothing(*c) || c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        // Scaled or clipped branches may leave gaps: not worth following.
        if (auto* scale = dynamic_cast<IDrawScale*>(c.get()); scale && scale->DrawScale() != 1.0f) return false;
        if (dynamic_cast<RectMask*>(c.get())) return false;
    }
    if (alpha < 1.0f) return false;
    for (auto& c : node.Components()) {
        auto* image = IsBareRect(*c) ? nullptr : dynamic_cast<Image*>(c.get());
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

UIDrawContext LaidOut(IRenderer& renderer, Canvas& canvas) {
    const glm::ivec2 output = renderer.OutputSize();
    if (output.x > 0 && output.y > 0) canvas.SetScreenSize(glm::vec2(output));
    canvas.UpdateLayout();
    UIDrawContext context;
    context.Renderer = &renderer;
    context.RootCanvas = &canvas;
    return context;
}

// Room on the stack for a frame's canvases and their contexts: no heap unless there are many.
struct FrameBuffer {
    std::array<std::byte, 2048> Bytes;
    std::pmr::monotonic_buffer_resource Resource{Bytes.data(), Bytes.size()};
};

}  // namespace

bool UIRenderer::CoversOutput(IRenderer& renderer, const Scene& scene) {
    const glm::ivec2 size = renderer.OutputSize();
    const RectF output{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    FrameBuffer buffer;
    std::pmr::vector<Canvas*> canvases(&buffer.Resource);
    Canvas::RootCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        // Laid out first: a canvas not drawn yet (a scene's first frame) has no screen rectangles.
        LaidOut(renderer, *canvas);
        if (Covers(canvas->Node(), 1.0f, output)) return true;
    }
    return false;
}

void UIRenderer::DrawCanvas(IRenderer& renderer, Canvas& canvas) {
    Pass all;
    DrawNode(canvas.Node(), LaidOut(renderer, canvas), all);
}

namespace {

struct Frame {
    std::span<Canvas* const> Canvases;
    std::span<const UIDrawContext> Contexts;
    const SceneNode* Modal;

    void Walk(IRenderer& renderer, Pass pass) const {
        for (std::size_t i = 0; i < Canvases.size(); ++i) {
            UIDrawContext context = Contexts[i];
            context.Renderer = &renderer;
            DrawNode(Canvases[i]->Node(), context, pass);
        }
    }
    Survey Surveyed(Pass pass) const {
        Survey survey;
        SurveyInto(survey, pass);
        return survey;
    }
    void SurveyInto(Survey& survey, Pass pass) const {
        for (std::size_t i = 0; i < Canvases.size(); ++i) SurveyNode(Canvases[i]->Node(), Contexts[i], pass, survey);
    }
};

std::uint64_t SizedKey(const Survey& survey, glm::ivec2 size) {
    std::uint64_t key = survey.Key;
    Mix(key, static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.x)) << 32 | static_cast<std::uint32_t>(size.y));
    return key;
}

// The whole interface; live branches as the pass says.
void DrawInterface(IRenderer& renderer, const Frame& frame, ModalBackdrop* modal, LiveParts live) {
    if (!modal) return frame.Walk(renderer, {Pass::Part::All, nullptr, false, live});
    // What lies beneath the popup is one picture until it changes.
    const glm::ivec2 size = renderer.OutputSize();
    const Survey beneath = frame.Surveyed({Pass::Part::Beneath, frame.Modal});
    const auto paint = [&frame](IRenderer& target, glm::vec2) { frame.Walk(target, {Pass::Part::Beneath, frame.Modal}); };
    if (beneath.Unknown || !modal->Beneath.Draw(renderer, size, SizedKey(beneath, size), paint, {0.0f, 0.0f}, BlendMode::Opaque))
        frame.Walk(renderer, {Pass::Part::Beneath, frame.Modal});
    frame.Walk(renderer, {Pass::Part::Above, frame.Modal, false, live});
}

}  // namespace

void UIRenderer::Draw(IRenderer& renderer, const Scene& scene, const std::optional<Rgba>& barColour, bool aloneOnFrame) {
    FrameBuffer buffer;
    std::pmr::vector<Canvas*> canvases(&buffer.Resource);
    Canvas::RootCanvases(scene, canvases);
    std::pmr::vector<UIDrawContext> contexts(&buffer.Resource);
    contexts.reserve(canvases.size());
    for (Canvas* canvas : canvases) contexts.push_back(LaidOut(renderer, *canvas));
    ModalBackdrop* modal = nullptr;
    if (aloneOnFrame)
        for (Canvas* canvas : canvases) FindModal(canvas->Node(), 1.0f, modal);
    const Frame frame{canvases, contexts, modal ? &modal->Node() : nullptr};
    // Alone on the frame, an opaque rectangle of the interface covers the output: while nothing
    // but its live branches changes, the whole interface is one opaque picture.
    bool shown = false;
    KeptFrame* keeping = nullptr;
    KeptFrame now;
    if (aloneOnFrame && !canvases.empty()) {
        Canvas& lowest = *canvases.front();
        KeptFrame& kept = lowest.LastFrame;
        const glm::ivec2 size = renderer.OutputSize();
        Survey all;
        all.SplitMasks = !modal;
        frame.SurveyInto(all, {Pass::Part::All, frame.Modal, false, LiveParts::Skip});
        const std::uint64_t restKey = SizedKey(all, size);
        const std::uint64_t key = all.WholeKey(restKey);
        const auto paint = [&frame, modal](IRenderer& target, glm::vec2) { DrawInterface(target, frame, modal, LiveParts::Skip); };
        const Pass live{modal ? Pass::Part::Above : Pass::Part::All, frame.Modal, false, LiveParts::Only};
        const std::uint64_t number = renderer.FrameNumber();
        const bool follows = !all.Unknown && number != 0 && kept.Renderer == &renderer && kept.Frame + 1 == number;
        const bool unchanged = follows && kept.Whole && kept.Key == key;
        // Only clipped branches changed (a list scrolls): the rest of the output stays as it is.
        std::optional<RectF> changed;
        if (follows && !unchanged && kept.RestKey == restKey && kept.BranchCount == all.BranchCount) {
            bool same = true;
            for (std::size_t i = 0; i < all.BranchCount && same; ++i) {
                const ClippedBranch& was = kept.Branches[i];
                const ClippedBranch& is = all.Branches[i];
                same = was.Node == is.Node;
                if (same && was.Key != is.Key) changed = changed ? Survey::Union(*changed, is.Clip) : is.Clip;
            }
            if (!same) changed.reset();
        }
        const auto liveRegion = [&kept, &all]() -> std::optional<RectF> {
            if (!kept.Live && !all.LiveBounds) return std::nullopt;
            const RectF region =
                kept.Live && all.LiveBounds ? Survey::Union(*kept.Live, *all.LiveBounds) : (kept.Live ? *kept.Live : *all.LiveBounds);
            // Room for soft edges.
            return RectF::FromMinMax(region.Min() - 2.0f, region.Max() + 2.0f);
        };
        if (unchanged && renderer.KeepPreviousFrame()) {
            // The output still shows that picture with the last frame's live branches over it:
            // only where those were and are now is drawn again.
            if (const std::optional<RectF> region = liveRegion()) {
                // Whole pixels.
                renderer.PushClip(RectF::FromMinMax(glm::floor(region->Min()), glm::ceil(region->Max())));
                const bool pictured = lowest.Picture.Draw(renderer, size, key, paint, {0.0f, 0.0f}, BlendMode::Opaque);
                // No picture yet (the last frames were drawn in part): straight, inside the clip.
                if (!pictured) DrawInterface(renderer, frame, modal, LiveParts::Draw);
                renderer.PopClip();
                if (pictured) frame.Walk(renderer, live);
            }
            shown = true;
        } else if (changed && renderer.KeepPreviousFrame()) {
            RectF region = *changed;
            if (const std::optional<RectF> liveToo = liveRegion()) region = Survey::Union(region, *liveToo);
            renderer.PushClip(RectF::FromMinMax(glm::floor(region.Min()), glm::ceil(region.Max())));
            DrawInterface(renderer, frame, modal, LiveParts::Draw);
            renderer.PopClip();
            shown = true;
        } else {
            shown = !all.Unknown && lowest.Picture.Draw(renderer, size, key, paint, {0.0f, 0.0f}, BlendMode::Opaque);
            if (shown && all.LiveLeftOut > 0) frame.Walk(renderer, live);
        }
        if (!all.Unknown) {
            // Drawn from the picture or straight, the output shows the whole interface as it is now;
            // a frame drawn straight in whole lets only clipped branches be drawn again after it.
            now = KeptFrame{&renderer, number, key, shown, all.LiveBounds, restKey, all.Branches, all.BranchCount};
            keeping = &kept;
        } else {
            kept = KeptFrame{};
        }
    }
    if (!shown) DrawInterface(renderer, frame, modal, LiveParts::Draw);
    if (keeping) *keeping = now;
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
