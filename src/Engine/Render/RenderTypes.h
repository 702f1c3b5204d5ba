#pragma once
#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    static const Rgba White;
    static const Rgba Black;
    static const Rgba Transparent;
    static const Rgba Red;
    static const Rgba Green;
    static const Rgba Blue;
    static const Rgba Yellow;
    static const Rgba Grey;

    // 0xRRGGBB, for colours written in code.
    static constexpr Rgba FromHex(std::uint32_t rrggbb, float alpha = 1) {
        return {static_cast<float>((rrggbb >> 16) & 0xFF) / 255.0f, static_cast<float>((rrggbb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rrggbb & 0xFF) / 255.0f, alpha};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Rgba> ParseHex(std::string_view text);

    constexpr Rgba WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    static constexpr Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba Rgba::White{1, 1, 1, 1};
inline constexpr Rgba Rgba::Black{0, 0, 0, 1};
inline constexpr Rgba Rgba::Transparent{0, 0, 0, 0};
inline constexpr Rgba Rgba::Red{1, 0, 0, 1};
inline constexpr Rgba Rgba::Green{0, 1, 0, 1};
inline constexpr Rgba Rgba::Blue{0, 0, 1, 1};
inline constexpr Rgba Rgba::Yellow{1, 1, 0, 1};
inline constexpr Rgba Rgba::Grey{0.5f, 0.5f, 0.5f, 1};

// An axis-aligned rectangle in pixels: X, Y is the top-left corner, y grows downwards.
struct RectF {
    float X = 0;
    float Y = 0;
    float W = 0;
    float H = 0;

    static constexpr RectF FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float Left() const { return X; }
    constexpr float Top() const { return Y; }
    constexpr float Right() const { return X + W; }
    constexpr float Bottom() const { return Y + H; }
    constexpr glm::vec2 Min() const { return {X, Y}; }
    constexpr glm::vec2 Max() const { return {X + W, Y + H}; }
    constexpr glm::vec2 Size() const { return {W, H}; }
    constexpr glm::vec2 Centre() const { return {X + W * 0.5f, Y + H * 0.5f}; }
    constexpr bool IsEmpty() const { return !(W > 0 && H > 0); }

    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= X && p.x < X + W && p.y >= Y && p.y < Y + H; }
    // Grown by d on every side (shrunk when d is negative).
    constexpr RectF Inflated(float d) const { return {X - d, Y - d, W + 2 * d, H + 2 * d}; }
    // The common part; an empty rectangle (W or H 0) when they do not overlap.
    static constexpr RectF Intersect(const RectF& a, const RectF& b) {
        const float left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
        const float right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

// A colour that runs linearly from one point to another (pixels); constant beyond both ends.
struct LinearGradient {
    glm::vec2 From{0, 0};
    glm::vec2 To{0, 1};
    Rgba FromColour = Rgba::White;
    Rgba ToColour = Rgba::White;

    static constexpr LinearGradient Solid(const Rgba& colour) { return {{0, 0}, {0, 1}, colour, colour}; }
    // The colour at a point: its projection onto the From-To axis, clamped.
    Rgba At(glm::vec2 p) const;
};

enum class BlendMode {
    Normal,    // alpha blending
    Additive,  // adds colour × alpha onto what is there (flashes, glows)
    Opaque,    // replaces what is there, alpha included: for pictures known to cover their rectangle
};

enum class LineCap {
    Square,  // cut straight across at both end points
    Round,   // half discs beyond both end points
};

enum class FillMethod {
    Horizontal,  // from the left edge
    Radial,      // clockwise from the top, around the centre
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// A texture owned by a renderer; the default value is the invalid id.
struct TextureId {
    std::uint32_t Value = 0;
    constexpr bool IsValid() const { return Value != 0; }
    friend constexpr bool operator==(const TextureId&, const TextureId&) = default;
};

// Work submitted in the current frame (reset by Begin).
struct DrawStats {
    int DrawCalls = 0;
    int Triangles = 0;
};

}  // namespace Engine
