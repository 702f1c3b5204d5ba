/*
 * Draws small icons from flat coloured polygons, placed in a unit square whose y grows downwards.
 * The drawing functions keep no state: each call puts its list of pieces together and hands it to
 * Sprite::MakeIcon. The lookups at the end turn a booster name or a fly effect into one of these
 * drawings, and the gift stands in for whatever has no picture.
 */
#include "Infrastructure/UI/RewardIcons.h"

#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Infrastructure::RewardIcons {

using Engine::IconPolygon;
using Engine::Rgba;
using Engine::Sprite;

namespace {

IconPolygon Quad(float x0, float y0, float x1, float y1, const Rgba& colour) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour}; }
IconPolygon Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Rgba& colour) { return {{a, b, c}, colour}; }
// Takes hundredths of the icon, while Quad and Tri take fractions: Disc(50, 50, 17) is centred on
// the point that Tri would call {0.5, 0.5}.
IconPolygon Disc(float x, float y, float r, const Rgba& colour) { return UIWidgets::Disc({x, y}, r, {100, 100}, colour); }

}  // namespace

Sprite Heart(const Rgba& colour) {
    // One outline cut into a fan of triangles around its centre, so no two pieces overlap: drawn
    // faded (a button that takes no presses), overlapping pieces would show as darker seams. The
    // heart curve seen from its centre meets every ray once, so the fan covers it exactly.
    constexpr int Steps = 48;
    // The highest and lowest y of the curve. The tip is at t = pi: -13 - 5 + 2 - 1 = -17. A change
    // to the curve below needs new values here, or the heart leaves its frame.
    constexpr float Top = 11.923f, Bottom = -17.0f;
    // Fits the curve to the icon and flips it, as the curve's y grows upwards: x from -16 to 16
    // becomes 0.06 to 0.94, and y from Top to Bottom becomes 0.12 to 0.88. The tip (0, -17) lands
    // on (0.5, 0.88).
    auto at = [](float x, float y) { return glm::vec2{0.5f + x / 16.0f * 0.44f, 0.12f + (Top - y) / (Top - Bottom) * 0.76f}; };
    std::vector<IconPolygon> parts;
    const glm::vec2 centre = at(0.0f, 0.0f);
    glm::vec2 last{};
    // Runs up to and including Steps, so the last point meets the first again and closes the
    // outline. The first pass only sets `last`; 49 points give 48 triangles.
    for (int i = 0; i <= Steps; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(Steps);
        const float s = std::sin(t);
        const glm::vec2 point =
            at(16.0f * s * s * s, 13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t));
        if (i > 0) parts.push_back(Tri(centre, last, point, colour));
        last = point;
    }
    // A soft shine on the left lobe.
    parts.push_back(Disc(31, 27, 7, Rgba::FromHex(0xFFFFFF, 0.45f)));
    return Sprite::MakeIcon(std::move(parts));
}

Sprite Star() {
    const Rgba gold = UIStyle::Gold;
    // Two overlapping triangles and a centre make a five-point look without concave pieces.
    return Sprite::MakeIcon({Tri({0.5f, 0.06f}, {0.64f, 0.42f}, {0.36f, 0.42f}, gold),
                             Tri({0.06f, 0.38f}, {0.94f, 0.38f}, {0.5f, 0.66f}, gold),
                             Tri({0.5f, 0.56f}, {0.80f, 0.94f}, {0.58f, 0.50f}, gold),
                             Tri({0.5f, 0.56f}, {0.20f, 0.94f}, {0.42f, 0.50f}, gold), Disc(50, 50, 17, gold)});
}

Sprite Gift() {
    const Rgba box = Rgba::FromHex(0xE2574C);
    const Rgba lid = Rgba::FromHex(0xC0392B);
    const Rgba ribbon = UIStyle::Gold;
    // The pieces overlap, so their order matters: the lid covers the box's top edge between 0.42
    // and 0.44, and the ribbon crosses both.
    return Sprite::MakeIcon({Quad(0.14f, 0.42f, 0.86f, 0.92f, box), Quad(0.08f, 0.28f, 0.92f, 0.44f, lid),
                             Quad(0.44f, 0.28f, 0.56f, 0.92f, ribbon), Tri({0.50f, 0.28f}, {0.22f, 0.08f}, {0.30f, 0.30f}, ribbon),
                             Tri({0.50f, 0.28f}, {0.78f, 0.08f}, {0.70f, 0.30f}, ribbon)});
}

Sprite Check() {
    const Rgba white = Rgba::White;
    // Half the stroke's height. Each arm is a centre line moved up and down by w, so the left end,
    // at 0.52, spans 0.44 to 0.60. The long arm starts 0.01 before the bend at 0.42, which leaves
    // no gap at the joint.
    const float w = 0.08f;
    return Sprite::MakeIcon({{{{0.20f, 0.52f - w}, {0.42f, 0.72f - w}, {0.42f, 0.72f + w}, {0.20f, 0.52f + w}}, white},
                             {{{0.42f - 0.01f, 0.72f - w}, {0.82f, 0.30f - w}, {0.82f, 0.30f + w}, {0.42f - 0.01f, 0.72f + w}}, white}});
}

Sprite Booster(BoosterType type) {
    switch (type) {
        case BoosterType::Firestorm: {
            const Rgba outer = Rgba::FromHex(0xF06A2A);
            const Rgba inner = Rgba::FromHex(0xFFD24A);
            return Sprite::MakeIcon({Disc(50, 62, 30, outer), Tri({0.22f, 0.58f}, {0.50f, 0.06f}, {0.78f, 0.58f}, outer),
                                     Disc(50, 70, 17, inner), Tri({0.36f, 0.68f}, {0.52f, 0.34f}, {0.64f, 0.68f}, inner)});
        }
        case BoosterType::Freeze: {
            const Rgba ice = Rgba::FromHex(0x8FD3F4);
            const Rgba core = Rgba::White;
            // Half a bar's thickness. The slanted bars measure it vertically, so they come out
            // slightly thinner than the upright one. All three cross at the centre, under the
            // white disc.
            const float w = 0.05f;
            return Sprite::MakeIcon({Quad(0.5f - w, 0.08f, 0.5f + w, 0.92f, ice),
                                     {{{0.14f, 0.30f - w}, {0.86f, 0.70f - w}, {0.86f, 0.70f + w}, {0.14f, 0.30f + w}}, ice},
                                     {{{0.14f, 0.70f - w}, {0.86f, 0.30f - w}, {0.86f, 0.30f + w}, {0.14f, 0.70f + w}}, ice},
                                     Disc(50, 50, 12, core)});
        }
        case BoosterType::PowerUp: {
            const Rgba green = UIStyle::Primary;
            return Sprite::MakeIcon({Tri({0.5f, 0.08f}, {0.88f, 0.50f}, {0.12f, 0.50f}, green), Quad(0.34f, 0.48f, 0.66f, 0.92f, green),
                                     Quad(0.42f, 0.56f, 0.58f, 0.84f, Rgba::FromHex(0xFFFFFF, 0.35f))});
        }
        case BoosterType::DoubleAttack: {
            const Rgba blue = UIStyle::Secondary;
            return Sprite::MakeIcon(
                {Tri({0.10f, 0.14f}, {0.52f, 0.50f}, {0.10f, 0.86f}, blue), Tri({0.46f, 0.14f}, {0.90f, 0.50f}, {0.46f, 0.86f}, blue)});
        }
        case BoosterType::None: break;
    }
    // Reached by None and by a value that matches no case.
    return Gift();
}

Sprite BoosterByName(std::string_view iconName) {
    if (auto type = BoosterTypeNames.Parse(iconName)) return Booster(*type);
    return Gift();
}

// A heart and a revive share one picture, in Heart's default colour. The switch has no default, so
// a value outside it reaches the gift below.
Sprite ForFlyEffect(FlyEffectType type) {
    switch (type) {
        case FlyEffectType::PowerUp: return Booster(BoosterType::PowerUp);
        case FlyEffectType::FreezeBooster: return Booster(BoosterType::Freeze);
        case FlyEffectType::FirestormBooster: return Booster(BoosterType::Firestorm);
        case FlyEffectType::Coins: return UIWidgets::CoinIcon();
        case FlyEffectType::Score: return Star();
        case FlyEffectType::Heart:
        case FlyEffectType::Revive: return Heart();
    }
    return Gift();
}

}  // namespace Infrastructure::RewardIcons
