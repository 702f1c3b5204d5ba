/*
 * Builds the strokes of the ten digits once, from points and arcs, and paints one of them at a
 * given height in three layers. MakeGlyphs traces the shapes, DigitGlyphs keeps them, and
 * DrawDigitGlyph hands the painting to Painter::Still under a key made from the digit, height and
 * colours. DrawStrokes scales into a scratch buffer, so the shared points are left as they are.
 */
#include "Mechanics/GridObjects/DigitGlyphs.h"

#include "Mechanics/GridObjects/StillKeys.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace Mechanics {

namespace {

using Stroke = std::vector<glm::vec2>;

// An arc in degrees clockwise from straight up.
void Arc(Stroke& out, glm::vec2 centre, glm::vec2 radii, float fromDegrees, float toDegrees, int steps = 14) {
    // The bound is inclusive: an arc has steps + 1 points, and a full turn repeats its first
    // point, which closes the ring. steps must be at least 1, as it is divided by.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = (fromDegrees + (toDegrees - fromDegrees) * t) * std::numbers::pi_v<float> / 180.0f;
        // Sine goes to x and cosine to y, so 0 degrees is up, 90 is right and -70 is the upper
        // left.
        out.push_back(centre + glm::vec2(std::sin(a) * radii.x, std::cos(a) * radii.y));
    }
}

// Negating both coordinates is a half turn about the origin, not a reflection: (0.19, 0.42)
// becomes (-0.19, -0.42).
Stroke Mirrored(const Stroke& stroke) {
    Stroke out;
    for (const glm::vec2 p : stroke) out.push_back(-p);
    return out;
}

std::vector<DigitGlyph> MakeGlyphs() {
    std::vector<DigitGlyph> glyphs(10);
    for (int d = 0; d < 10; ++d) glyphs[static_cast<std::size_t>(d)].Digit = d;
    auto& g = glyphs;

    Stroke zero;
    Arc(zero, {0, 0}, {0.27f, 0.42f}, 0, 360, 28);
    g[0].Strokes = {zero};

    g[1].Strokes = {{{-0.16f, 0.26f}, {0.04f, 0.42f}, {0.04f, -0.42f}}};

    Stroke two;
    Arc(two, {0, 0.17f}, {0.25f, 0.25f}, -70, 115);
    two.push_back({-0.26f, -0.42f});
    two.push_back({0.27f, -0.42f});
    g[2].Strokes = {two};

    Stroke three;
    Arc(three, {0, 0.22f}, {0.22f, 0.2f}, -70, 180);
    // Continues the same stroke: the upper bowl ends at (0, 0.02) and this one starts at (0,
    // 0.04).
    Arc(three, {0, -0.19f}, {0.25f, 0.23f}, 0, 245);
    g[3].Strokes = {three};

    g[4].Strokes = {{{0.13f, -0.42f}, {0.13f, 0.42f}, {-0.28f, -0.14f}, {0.29f, -0.14f}}};

    Stroke five{{0.25f, 0.42f}, {-0.19f, 0.42f}, {-0.22f, 0.06f}};
    Arc(five, {0, -0.16f}, {0.26f, 0.26f}, -40, 235);
    g[5].Strokes = {five};

    Stroke six{{0.19f, 0.42f}, {-0.03f, 0.33f}, {-0.18f, 0.15f}, {-0.25f, -0.08f}};
    // 270 degrees is the left side, so the loop takes over from the stem at (-0.25, -0.18) and
    // goes round once to the same point.
    Arc(six, {0, -0.18f}, {0.25f, 0.24f}, 270, 630, 24);
    g[6].Strokes = {six};

    g[7].Strokes = {{{-0.27f, 0.42f}, {0.27f, 0.42f}, {-0.05f, -0.42f}}};

    Stroke eightTop, eightBottom;
    Arc(eightTop, {0, 0.22f}, {0.19f, 0.19f}, 0, 360, 20);
    Arc(eightBottom, {0, -0.19f}, {0.25f, 0.23f}, 0, 360, 24);
    g[8].Strokes = {eightTop, eightBottom};

    g[9].Strokes = {Mirrored(six)};
    return glyphs;
}

void DrawStrokes(const Engine::Painter& painter, const DigitGlyph& glyph, float height, float width, const Engine::Rgba& colour,
                 glm::vec2 offset = {0, 0}) {
    // A glyph's strokes are short: their points fit on the stack (a longer one goes to the heap).
    std::array<glm::vec2, 64> onStack;
    std::vector<glm::vec2> onHeap;
    for (const Stroke& stroke : glyph.Strokes) {
        glm::vec2* points = onStack.data();
        if (stroke.size() > onStack.size()) {
            onHeap.resize(stroke.size());
            points = onHeap.data();
        }
        for (std::size_t i = 0; i < stroke.size(); ++i) points[i] = stroke[i] * height + offset;
        painter.Stroke(std::span<const glm::vec2>(points, stroke.size()), width * height, colour);
    }
}

}  // namespace

const std::vector<DigitGlyph>& DigitGlyphs() {
    // Never changed after the first call, so pointers to its glyphs stay valid.
    static const std::vector<DigitGlyph> glyphs = MakeGlyphs();
    return glyphs;
}

void DrawDigitGlyph(const Engine::Painter& painter, const DigitGlyph& glyph, float height, const Engine::Rgba& fill,
                    const Engine::Rgba& outline) {
    // A new input to the drawing must be mixed in here too, or two different pictures would share
    // a key.
    std::uint64_t variant = MixVariant(VariantSeed, static_cast<std::uint64_t>(glyph.Digit));
    // Rounded to steps of 1/4096 to give a whole number: 0.36 becomes 1475.
    variant = MixVariant(variant, static_cast<std::uint64_t>(std::lround(height * 4096.0f)));
    variant = MixVariant(MixVariant(variant, fill), outline);
    // The strokes stay inside the glyph's box widened by half the outline's width and the drop.
    const float reach = 0.75f * std::abs(height);
    painter.Still(StillKey(StillArt::Digit, variant, StillPart::Whole), reach, [&](const Engine::Painter& p) {
        // Painted back to front: at height 1 the fill leaves (0.3 - 0.17) / 2 = 0.065 of outline
        // on each side.
        DrawStrokes(p, glyph, height, 0.34f, outline, {0, -0.035f * height});  // a drop under the outline
        DrawStrokes(p, glyph, height, 0.3f, outline);
        DrawStrokes(p, glyph, height, 0.17f, fill);
    });
}

}  // namespace Mechanics
