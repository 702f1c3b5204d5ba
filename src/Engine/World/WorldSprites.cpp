/*
 * Turns world components into renderer calls in screen pixels and puts those calls in order for a
 * frame. The render pass gathers shapes, lines, trails and playing bursts of the active scene into
 * one list, sorts it and has each entry draw itself. The drawables project their world points
 * through the camera and multiply world lengths by the same pixels-per-unit factor, so sizes
 * follow the zoom. Trails and bursts also carry points from frame to frame, advanced in their
 * update methods and left unchanged by drawing.
 */
#include "Engine/World/WorldSprites.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace Engine {

// The orthographic size is half the visible height: a viewport 1080 pixels high with size 5 gives
// 1080 / 10 = 108 pixels per unit. A size of zero or less gives 0 instead of dividing by it.
float WorldRenderPass::PixelsPerUnit(const Camera& camera) {
    return camera.OrthographicSize() > 0 ? camera.ViewportSize().y / (2.0f * camera.OrthographicSize()) : 0.0f;
}

namespace {

constexpr int MaxSides = 6;

// The returned span looks into the caller's array, so that array must outlive its use, and sides
// must not exceed MaxSides. Angles start at the top and run clockwise, as screen y grows
// downwards. Scaling x and y by separate halves stretches the polygon with a size that is not
// square.
std::span<const glm::vec2> RegularPolygon(std::array<glm::vec2, MaxSides>& points, glm::vec2 centre, glm::vec2 half, int sides,
                                          float startDegrees) {
    for (int i = 0; i < sides; ++i) {
        const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * std::numbers::pi_v<float> / 180.0f;
        points[static_cast<std::size_t>(i)] = centre + glm::vec2(std::sin(a) * half.x, -std::cos(a) * half.y);
    }
    return std::span<const glm::vec2>(points.data(), static_cast<std::size_t>(sides));
}

void DrawShape(IRenderer& r, ShapeKind shape, glm::vec2 c, glm::vec2 size, float radius, float ring, const Rgba& colour, BlendMode blend) {
    const glm::vec2 half = size * 0.5f;
    std::array<glm::vec2, MaxSides> corners;
    switch (shape) {
        case ShapeKind::None: break;
        case ShapeKind::Rect: r.FillRect({c.x - half.x, c.y - half.y, size.x, size.y}, colour, radius, blend); break;
        case ShapeKind::Circle: r.FillCircle(c, std::min(half.x, half.y), colour, blend); break;
        case ShapeKind::Ring: r.Ring(c, std::min(half.x, half.y), ring, colour, blend); break;
        case ShapeKind::Diamond: {
            r.FillPolygon(RegularPolygon(corners, c, half, 4, 0), colour, blend);
            break;
        }
        case ShapeKind::Triangle: {
            r.FillPolygon(RegularPolygon(corners, c, half, 3, 0), colour, blend);
            break;
        }
        case ShapeKind::Hexagon: {
            // Starting at 30 degrees puts corners at 90 and 270, the far right and left, which
            // leaves flat edges at top and bottom.
            r.FillPolygon(RegularPolygon(corners, c, half, 6, 30), colour, blend);
            break;
        }
    }
}

}  // namespace

Painter WorldDrawContext::MakePainter() const {
    Painter painter(Renderer, Centre, PixelsPerUnit, RotationDegrees);
    painter.SetFlash(FlashColour, Flash);
    painter.SetAlpha(Alpha);
    return painter;
}

// Projects a world axis from the node before and after its rotation and measures the angle between
// the two on screen. The z axis is tried only when the x axis, turned or not, projects to almost
// no length and so has no usable direction. With neither usable the answer is 0.
float ShapeRenderer::ScreenRotation(const SceneNode& node, const Camera& camera) {
    const glm::vec3 p = node.Position();
    const glm::quat q = node.Rotation();
    const glm::vec2 origin = glm::vec2(camera.WorldToScreenPoint(p));
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}) {
        const glm::vec2 rest = glm::vec2(camera.WorldToScreenPoint(p + axis)) - origin;
        const glm::vec2 turned = glm::vec2(camera.WorldToScreenPoint(p + q * axis)) - origin;
        if (glm::length(rest) < 1e-3f || glm::length(turned) < 1e-3f) continue;  // seen end-on
        // The difference of two atan2 results can pass half a turn, so it is wrapped below: 170
        // minus -170 gives 340, which becomes -20.
        float degrees = (std::atan2(turned.y, turned.x) - std::atan2(rest.y, rest.x)) * 180.0f / std::numbers::pi_v<float>;
        while (degrees > 180.0f) degrees -= 360.0f;
        while (degrees < -180.0f) degrees += 360.0f;
        return degrees;
    }
    return 0.0f;
}

glm::vec2 ShapeRenderer::ScreenCentre(const Camera& camera) const {
    const float ppu = WorldRenderPass::PixelsPerUnit(camera);
    // Offset.y points up while screen y grows downwards, hence the minus. The offset scales with
    // the zoom but not with the node's scale.
    return glm::vec2(camera.WorldToScreenPoint(Node().Position())) + glm::vec2(Offset.x, -Offset.y) * ppu;
}

// Later layers cover earlier ones: outline, shape, flash, custom drawing, label. The flat size
// takes the node's x and z scale, as the sprite's height lies along world z.
void ShapeRenderer::Draw(IRenderer& renderer, const Camera& camera, glm::vec2 shift) const {
    const float ppu = WorldRenderPass::PixelsPerUnit(camera);
    const glm::vec3 scale = Node().LossyScale();
    const glm::vec2 c = ScreenCentre(camera) + shift;
    const glm::vec2 size = Size * glm::vec2(scale.x, scale.z) * ppu;
    if (Outline.A > 0 && OutlineWidth > 0) {
        // Twice the width, because size spans both sides: 0.05 units at 100 pixels per unit gives
        // w = 10, so 5 pixels show on each side. The corner radius grows by those 5 to keep the
        // rounded edges parallel.
        const float w = OutlineWidth * ppu * 2;
        DrawShape(renderer, Shape, c, size + glm::vec2(w), CornerRadius * ppu + w * 0.5f, RingThickness * ppu + w, Outline,
                  BlendMode::Normal);
    }
    DrawShape(renderer, Shape, c, size, CornerRadius * ppu, RingThickness * ppu, Colour, BlendMode::Normal);
    // The flash is a second coat over the shape, its alpha capped and multiplied by the shape's
    // own: Flash 0.5 on alpha 0.8 gives 0.4, so a faded sprite flashes faintly.
    if (Flash > 0) {
        DrawShape(renderer, Shape, c, size, CornerRadius * ppu, RingThickness * ppu,
                  FlashColour.WithAlpha(std::min(Flash, 1.0f) * Colour.A), BlendMode::Normal);
    }
    if (CustomDraw) {
        CustomDraw({renderer, c, ppu * scale.x, Colour.A, Size * glm::vec2(scale.x, scale.z),
                    ScreenRotation(Node(), camera) + RotationOffsetDegrees, Flash, FlashColour});
    }
    if (!Label.empty()) {
        const float px = LabelSize * ppu * scale.x;
        // The box is centred on the shape but twice its width, so a long label has room to run
        // past the edges.
        renderer.DrawText(Label, px, {c.x - size.x, c.y - px, size.x * 2, px * 2}, LabelColour, HAlign::Centre, VAlign::Middle, LabelBold);
    }
}

void LineRenderer::Draw(IRenderer& renderer, const Camera& camera) const {
    const glm::vec2 a = glm::vec2(camera.WorldToScreenPoint(From));
    const glm::vec2 b = glm::vec2(camera.WorldToScreenPoint(To));
    const float ppu = WorldRenderPass::PixelsPerUnit(camera);
    renderer.Line(a, b, Width * ppu, Colour, LineCap::Round, Blend);
    // A white core at 35% of the width goes over the coloured stroke, sharing its alpha so both
    // fade together.
    renderer.Line(a, b, Width * ppu * 0.35f, Rgba::White.WithAlpha(Colour.A), LineCap::Round, Blend);
}

void TrailRenderer::LateUpdate() {
    // Engine::Time is spelled out because the member Time, the points' lifetime used below, hides
    // that name here. Points are added in time order, so the expired ones are all at the front.
    const double now = Engine::Time::ScaledTime();
    _points.push_back({Node().Position(), now});
    while (!_points.empty() && now - _points.front().Born > Time) _points.pop_front();
}

void TrailRenderer::Draw(IRenderer& renderer, const Camera& camera) const {
    if (_points.size() < 2) return;
    _screen.clear();
    // Walked backwards so that the newest point, at the node, comes first and the oldest last.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) _screen.push_back(glm::vec2(camera.WorldToScreenPoint(it->Position)));
    const float ppu = WorldRenderPass::PixelsPerUnit(camera);
    renderer.Trail(_screen, StartWidth * ppu, EndWidth * ppu, StartColour, EndColour, BlendMode::Normal);
}

// Replaces any burst still in flight. Particles leave in random directions within the world's XZ
// plane, at between half and full Speed; a Count of zero or less leaves the burst not playing.
void ParticleBurst::Play() {
    _particles.clear();
    const glm::vec3 origin = Node().Position();
    for (int i = 0; i < Count; ++i) {
        const float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = Speed * Random::Range(0.5f, 1.0f);
        _particles.push_back({origin, glm::vec3(std::cos(angle) * speed, 0.0f, std::sin(angle) * speed), 0.0f});
    }
}

void ParticleBurst::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (auto& p : _particles) {
        p.Age += dt;
        p.Position += p.Velocity * dt;
        // Each update keeps 92% of the speed, so after ten updates about 43% is left.
        p.Velocity *= 0.92f;
    }
    // Once the last particle is erased IsPlaying turns false, and the render pass skips the burst.
    std::erase_if(_particles, [&](const Particle& p) { return p.Age >= Lifetime; });
}

void ParticleBurst::Draw(IRenderer& renderer, const Camera& camera) const {
    const float ppu = WorldRenderPass::PixelsPerUnit(camera);
    for (auto& p : _particles) {
        // Runs from 1 at birth towards 0: at age 0.225 of 0.45 it is 0.5, giving 75% of the radius
        // and half the alpha. The test avoids dividing by a zero Lifetime.
        const float life = Lifetime > 0 ? 1.0f - p.Age / Lifetime : 0.0f;
        renderer.FillCircle(glm::vec2(camera.WorldToScreenPoint(p.Position)), Size * ppu * (0.5f + 0.5f * life),
                            Colour.WithAlpha(Colour.A * life));
    }
}

namespace {

// How far a node is from the camera. A NaN (a node flung to nowhere) would leave the drawing
// order without a strict order: it counts as at the camera.
float DistanceOf(const SceneNode& node, const Camera& camera) {
    const float z = camera.WorldToScreenPoint(node.Position()).z;
    return std::isnan(z) ? 0.0f : z;
}

}  // namespace

// Draws nothing without a current runtime or a main camera. The list holds plain pointers to
// components, so it is rebuilt on every call and its entries must not be used after it.
void WorldRenderPass::Render(IRenderer& renderer) {
    if (!Runtime::HasCurrent()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Scene& scene = Runtime::Current().ActiveScene();
    // From the scene's lists of each kind, in scene order, rather than a walk of every node.
    _items.clear();
    for (const ShapeRenderer* s : scene.AllComponents<ShapeRenderer>())
        if (s->IsActiveAndEnabled() && s->InWorldPass)
            _items.push_back({s->Depth, DistanceOf(s->Node(), *camera), Kind::Shape, s, _items.size()});
    // Lines and bursts enter with distance 0, so at equal depth they draw over shapes and trails
    // that lie in front of the camera.
    for (const LineRenderer* l : scene.AllComponents<LineRenderer>())
        if (l->IsActiveAndEnabled()) _items.push_back({l->Depth, 0.0f, Kind::Line, l, _items.size()});
    for (const TrailRenderer* t : scene.AllComponents<TrailRenderer>())
        if (t->IsActiveAndEnabled()) _items.push_back({t->Depth, DistanceOf(t->Node(), *camera), Kind::Trail, t, _items.size()});
    for (const ParticleBurst* p : scene.AllComponents<ParticleBurst>())
        if (p->IsActiveAndEnabled() && p->IsPlaying()) _items.push_back({p->Depth, 0.0f, Kind::Particles, p, _items.size()});
    // Of one kind, ties keep the scene order, as a stable sort would without its scratch buffer.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.Depth != b.Depth) return a.Depth < b.Depth;
        if (a.Distance != b.Distance) return a.Distance > b.Distance;
        if (a.What != b.What) return a.What < b.What;
        // Order is the list's length at insertion, hence unique, so no two items compare equal and
        // the result is the same on every run.
        return a.Order < b.Order;
    });
    for (const Item& item : _items) {
        switch (item.What) {
            // What was stored together with the pointer, so it names the real type and the cast is
            // valid.
            case Kind::Shape: static_cast<const ShapeRenderer*>(item.Drawable)->Draw(renderer, *camera); break;
            case Kind::Line: static_cast<const LineRenderer*>(item.Drawable)->Draw(renderer, *camera); break;
            case Kind::Trail: static_cast<const TrailRenderer*>(item.Drawable)->Draw(renderer, *camera); break;
            case Kind::Particles: static_cast<const ParticleBurst*>(item.Drawable)->Draw(renderer, *camera); break;
        }
    }
}

}  // namespace Engine
