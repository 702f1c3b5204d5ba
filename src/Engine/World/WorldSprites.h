#pragma once
#include "Engine/Render/IRenderer.h"
#include "Engine/Render/Painter.h"
#include "Engine/Scene/Component.h"

#include <glm/glm.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Camera;

enum class ShapeKind { None, Rect, Circle, Ring, Diamond, Triangle, Hexagon };

// Where a world drawable lands on screen this frame.
struct WorldDrawContext {
    IRenderer& Renderer;
    glm::vec2 Centre;           // screen pixels
    float PixelsPerUnit;        // screen pixels per world unit (times the node's scale)
    float Alpha;                // the drawable's alpha
    glm::vec2 Size{1, 1};       // the drawable's size in world units (times the node's scale)
    float RotationDegrees = 0;  // how far the node is turned on screen, clockwise
    float Flash = 0;
    Rgba FlashColour = Rgba::White;

    // A painter in the drawable's frame: one local unit is one world unit, turned with the node,
    // flashing and fading with the drawable.
    Painter MakePainter() const;
};

// A flat sprite made by code, drawn facing the camera at its node's world position. Size is in
// world units; Depth orders sprites (lower first), then distance from the camera.
class ShapeRenderer : public Component {
public:
    ShapeKind Shape = ShapeKind::Rect;
    glm::vec2 Size{1.0f, 1.0f};
    float CornerRadius = 0.15f;  // world units, for Rect
    float RingThickness = 0.1f;  // world units, for Ring
    Rgba Colour = Rgba::White;
    Rgba Outline = Rgba::Transparent;
    float OutlineWidth = 0.05f;    // world units
    glm::vec2 Offset{0.0f, 0.0f};  // world units on screen axes (x right, y up)
    int Depth = 0;
    // How far the drawing is mixed towards FlashColour, 0..1 (a hit flash).
    float Flash = 0.0f;
    Rgba FlashColour = Rgba::White;
    // Text drawn on the shape (a unit's power); size in world units.
    std::string Label;
    float LabelSize = 0.45f;
    Rgba LabelColour = Rgba::White;
    bool LabelBold = true;
    // Added to the node's turn on screen for CustomDraw (art authored along another axis).
    float RotationOffsetDegrees = 0.0f;
    // Extra drawing after the shape (icons); called with the screen centre and scale.
    std::function<void(const WorldDrawContext&)> CustomDraw;
    // False: the world pass leaves it out, and whoever set it so draws it (into a cached picture).
    bool InWorldPass = true;

    // shift moves the whole drawing on screen, in pixels (drawing into a picture that is shown elsewhere).
    void Draw(IRenderer& renderer, const Camera& camera, glm::vec2 shift = {0.0f, 0.0f}) const;
    // Where the shape's centre lands on screen (Offset included), pixels.
    glm::vec2 ScreenCentre(const Camera& camera) const;
    // How far the node's world rotation turns it on screen, degrees clockwise (0 unturned).
    static float ScreenRotation(const SceneNode& node, const Camera& camera);
};

// A straight beam between two world points.
class LineRenderer : public Component {
public:
    glm::vec3 From{0.0f}, To{0.0f};
    float Width = 0.1f;  // world units
    Rgba Colour = Rgba::White;
    BlendMode Blend = BlendMode::Additive;
    int Depth = 10;

    void Draw(IRenderer& renderer, const Camera& camera) const;
};

// The path its node took lately, fading out behind it.
class TrailRenderer : public Component {
public:
    float Time = 0.25f;        // seconds a point lives
    float StartWidth = 0.15f;  // world units
    float EndWidth = 0.0f;
    Rgba StartColour = Rgba::White;
    Rgba EndColour = Rgba::Transparent;
    int Depth = 5;

    void Clear() { _points.clear(); }
    void Draw(IRenderer& renderer, const Camera& camera) const;

protected:
    void LateUpdate() override;
    void OnEnable() override { Clear(); }

private:
    struct Point {
        glm::vec3 Position;
        double Born;
    };
    std::deque<Point> _points;
    mutable std::vector<glm::vec2> _screen;  // kept between frames: drawing allocates nothing
};

// A short burst of dots flying out from the node and fading (hits, deaths, merges).
class ParticleBurst : public Component {
public:
    int Count = 12;
    float Speed = 2.5f;  // world units per second
    float Lifetime = 0.45f;
    float Size = 0.12f;  // world units
    Rgba Colour = Rgba::White;
    int Depth = 20;
    // Emit when enabled (a pooled effect replays on reuse).
    bool PlayOnEnable = true;

    void Play();
    bool IsPlaying() const { return !_particles.empty(); }
    void Draw(IRenderer& renderer, const Camera& camera) const;

protected:
    void OnEnable() override {
        if (PlayOnEnable) Play();
    }
    void Update() override;

private:
    struct Particle {
        glm::vec3 Position;
        glm::vec3 Velocity;
        float Age;
    };
    std::vector<Particle> _particles;
};

// Draws every active world drawable of the active scene through the main camera, ordered by depth
// then by distance from the camera (farther first).
class WorldRenderPass {
public:
    // Keeps its lists between frames, so that a steady frame does not allocate.
    void Render(IRenderer& renderer);
    // One frame with a pass of its own.
    static void Draw(IRenderer& renderer) { WorldRenderPass().Render(renderer); }
    // The main camera's pixels per world unit (0 without a camera).
    static float PixelsPerUnit(const Camera& camera);

private:
    enum class Kind { Shape, Line, Trail, Particles };
    struct Item {
        int Depth;
        float Distance;
        Kind What;
        const Component* Drawable;
        std::size_t Order;  // each kind is found in scene order: ties keep it
    };

    std::vector<Item> _items;
};

}  // namespace Engine
