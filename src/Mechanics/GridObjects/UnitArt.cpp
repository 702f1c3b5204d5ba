/*
 * Paints towers, enemies and a rotor out of simple outlined shapes. TowerLookOf turns a tier into
 * a look that DrawTower paints, while DrawEnemy picks a drawing routine by enemy type. Both split
 * a unit into still pictures, kept under a key of art, variant and part, and moving pieces worked
 * out from the time on each call. Paint order is depth, so a piece that moves between two still
 * layers needs a picture below it and another above. A still's drawing code may depend only on
 * what its key tells apart, and has to stay within the reach given with it.
 */
#include "Mechanics/GridObjects/UnitArt.h"

#include "Mechanics/GridObjects/StillKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

namespace Mechanics {

using Engine::Fill;
using Engine::Painter;
using Engine::Rgba;
using glm::vec2;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr Rgba Ink = Rgba::FromHex(0x1B1F2E);
// How far the outline stands out on each side of a shape. The reaches passed to Still include it,
// so a wider outline means working those numbers out again.
constexpr float InkWidth = 0.035f;

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) { return Rgba::FromHex(rgb, alpha); }

// Shapes with the dark outline every unit wears.
void InkCircle(const Painter& p, vec2 c, float r, const Fill& fill) {
    // The ink is a larger disc painted first; the fill then covers all but a rim. A radius of 0.3
    // gives an ink disc of 0.335.
    p.Circle(c, r + InkWidth, Ink);
    p.Circle(c, r, fill);
}
void InkEllipse(const Painter& p, vec2 c, vec2 radii, const Fill& fill) {
    p.Ellipse(c, radii + vec2(InkWidth), Ink);
    p.Ellipse(c, radii, fill);
}
void InkRect(const Painter& p, vec2 c, vec2 size, float radius, const Fill& fill) {
    // The size is the full width and height, so it grows by two ink widths, while the corner
    // radius grows by one to keep the rim even round the corners.
    p.RoundedRect(c, size + vec2(2 * InkWidth), radius + InkWidth, Ink);
    p.RoundedRect(c, size, radius, fill);
}
void InkPolygon(const Painter& p, std::span<const vec2> points, const Fill& fill) {
    // The stroke is two ink widths wide because the fill painted next covers the half that lies
    // inside the edge, leaving one ink width outside.
    p.StrokePolygon(points, 2 * InkWidth, Ink);
    p.Polygon(points, fill);
}
// Lets callers write the corners in braces. The span points into the list's own array, which lives
// until the call has ended, so it must not be kept.
void InkPolygon(const Painter& p, std::initializer_list<vec2> points, const Fill& fill) {
    InkPolygon(p, std::span<const vec2>(points.begin(), points.size()), fill);
}
// Has no ink rim, and is painted first in a unit's picture so that the other shapes lie over it.
void Shadow(const Painter& p, vec2 c, vec2 radii) { p.Ellipse(c, radii, Hex(0x000000, 0.28f)); }
// A soft light spot on the upper left of a rounded body.
void Gloss(const Painter& p, vec2 c, vec2 radii, float alpha = 0.35f) { p.Ellipse(c, radii, Rgba::White.WithAlpha(alpha)); }

// Angles run clockwise from straight up, hence sine for x and cosine for y: 0 degrees gives (0,
// radius) and 90 degrees gives (radius, 0).
vec2 AtAngle(vec2 centre, float radius, float degrees) {
    const float a = degrees * Pi / 180.0f;
    return centre + vec2(std::sin(a), std::cos(a)) * radius;
}

// The corners of a regular polygon (first straight up, then clockwise), at most MaxSides of them.
constexpr int MaxSides = 16;
// A fixed array with a count, so a polygon needs no heap memory. Span points into the object
// itself and is valid only while that object lives.
struct Corners {
    std::array<vec2, MaxSides> Points;
    std::size_t Count = 0;
    std::span<const vec2> Span() const { return {Points.data(), Count}; }
};
Corners RegularCorners(vec2 centre, float radius, int sides, float startDegrees) {
    Corners out;
    // A count of zero or less gives no corners, and the loop with its division by Count is then
    // not entered. Twenty sides would come out as sixteen.
    out.Count = static_cast<std::size_t>(std::clamp(sides, 0, MaxSides));
    for (std::size_t i = 0; i < out.Count; ++i) {
        const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(out.Count)) * (Pi / 180.0f);
        out.Points[i] = centre + vec2(std::sin(a), std::cos(a)) * radius;
    }
    return out;
}

// Still parts are kept as pictures as big as their reach (local units, round their origin, the ink
// outline and a soft edge included): the tighter, the fewer pixels a copy blends.
constexpr float EdgeRoom = 0.015f;

// ---- Towers ---------------------------------------------------------------------------------

void DrawBow(const Painter& p, float s) {
    // The arc's centre is the grip moved down by 0.1 s, which is the unit's origin. Thirteen
    // points run from -70 to 70 degrees, about 11.7 degrees apart, with the seventh straight up at
    // 0.3 s.
    const vec2 grip{0.0f, 0.1f * s};
    std::array<vec2, 13> bow;
    for (std::size_t i = 0; i < bow.size(); ++i)
        bow[i] = AtAngle(grip + vec2(0, -0.1f * s), 0.3f * s, -70.0f + 140.0f * static_cast<float>(i) / 12.0f);
    // All the ink goes down before any wood. In a single loop the ink of each segment would cover
    // the end of the wood before it.
    for (std::size_t i = 0; i + 1 < bow.size(); ++i) p.Line(bow[i], bow[i + 1], 0.09f * s, Ink);
    for (std::size_t i = 0; i + 1 < bow.size(); ++i) p.Line(bow[i], bow[i + 1], 0.05f * s, Hex(0x8B5A2B));
    // The string joins the two ends of the arc, which lie at about 0.28 s to either side and 0.1 s
    // up.
    p.Line(bow.front(), bow.back(), 0.018f * s, Hex(0xF2EAD3));
    // The arrow, nocked and pointing at the enemies.
    p.Line({0, -0.05f * s}, {0, 0.34f * s}, 0.05f * s, Ink);
    // The light shaft ends where the arrowhead begins, at 0.32 s; the ink below it runs on a
    // little, under the head.
    p.Line({0, -0.05f * s}, {0, 0.32f * s}, 0.025f * s, Hex(0xE8D9B5));
    InkPolygon(p, {{0, 0.44f * s}, {0.06f * s, 0.32f * s}, {-0.06f * s, 0.32f * s}}, Fill(Hex(0xF4F6FA), Hex(0xAEB7C4)));
}

void DrawCannons(const Painter& p, const TowerLook& look, float s) {
    const float spread = 0.13f * s;
    for (int i = 0; i < look.Barrels; ++i) {
        // Centres the row of barrels: one stands at 0, two at -0.065 s and 0.065 s, three at -0.13
        // s, 0 and 0.13 s.
        const float x = (static_cast<float>(i) - static_cast<float>(look.Barrels - 1) / 2.0f) * spread;
        InkRect(p, {x, 0.2f * s}, {0.1f * s, 0.32f * s}, 0.03f * s, Fill(Hex(0x5B6270), Hex(0x2E323B)));
        InkRect(p, {x, 0.36f * s}, {0.13f * s, 0.06f * s}, 0.02f * s, Fill(Hex(0x7A8291), Hex(0x3B404B)));
        p.Circle({x, 0.36f * s}, 0.03f * s, Hex(0x14161C));
    }
    // The turret comes after the barrels and hides their lower ends: they begin at 0.04 s, and its
    // disc reaches up to 0.19 s.
    InkCircle(p, {0, 0.03f * s}, 0.16f * s, Fill(Shade(look.Dark, 0.1f), Shade(look.Dark, -0.35f)));
    p.Circle({-0.04f * s, 0.07f * s}, 0.05f * s, Rgba::White.WithAlpha(0.3f));
}

// Shards round the core; a pulsing glow over them and the core on top.
void DrawShards(const Painter& p, const TowerLook& look, float s) {
    for (int i = 0; i < look.Spikes; ++i) {
        // The half step added to each angle keeps a shard from pointing straight up. Four shards
        // stand at 45, 135, 225 and 315 degrees.
        const float a =
            360.0f * static_cast<float>(i) / static_cast<float>(look.Spikes) + 180.0f / static_cast<float>(std::max(look.Spikes, 1));
        const vec2 tip = AtAngle({0, 0.04f * s}, 0.3f * s, a);
        const vec2 left = AtAngle({0, 0.04f * s}, 0.12f * s, a - 22.0f);
        const vec2 right = AtAngle({0, 0.04f * s}, 0.12f * s, a + 22.0f);
        InkPolygon(p, {tip, right, left}, Fill(Shade(look.Light, 0.3f), look.Main));
    }
}

void DrawPulse(const Painter& p, const TowerLook& look, float s, float time) {
    // The radius swings by five percent either way, between 0.247 s and 0.273 s, and repeats after
    // about 2.1 units of time.
    const float pulse = 1.0f + 0.05f * std::sin(time * 3.0f);
    p.Circle({0, 0.06f * s}, 0.26f * s * pulse, look.Light.WithAlpha(0.25f));
}

void DrawCore(const Painter& p, const TowerLook& look, float s) {
    const std::array<vec2, 4> core{{{0, 0.34f * s}, {0.13f * s, 0.08f * s}, {0, -0.14f * s}, {-0.13f * s, 0.08f * s}}};
    InkPolygon(p, core, Fill(Rgba::White, look.Main));
    // Only the upper right facet is lightened, which makes the flat diamond look cut.
    p.Polygon(std::array<vec2, 3>{{{0, 0.34f * s}, {0.13f * s, 0.08f * s}, {0, 0.06f * s}}}, Rgba::White.WithAlpha(0.45f));
    p.Line({0, 0.3f * s}, {0, -0.1f * s}, 0.015f * s, Rgba::White.WithAlpha(0.6f));
}

void DrawOrbits(const Painter& p, const TowerLook& look, float s, float time) {
    for (int i = 0; i < look.Orbits; ++i) {
        // The motes share one turning angle of 70 degrees per unit of time and are spread evenly
        // from there, so four stay 90 degrees apart. With no orbits the loop is skipped and
        // nothing is divided by zero.
        const float a = time * 70.0f + 360.0f * static_cast<float>(i) / static_cast<float>(look.Orbits);
        const vec2 c = AtAngle({0, 0.02f * s}, 0.4f * s, a);
        p.Circle(c, 0.06f * s, look.Light.WithAlpha(0.35f));
        p.Circle(c, 0.032f * s, Rgba::White);
    }
}

// Shared by the pole, which is part of a still picture, and the cloth, which is painted live, so
// that the two keep meeting when the size changes.
vec2 FlagTop(float s) { return {0.26f * s, 0.46f * s}; }

void DrawFlagPole(const Painter& p, float s) {
    const vec2 foot{0.26f * s, 0.12f * s}, top = FlagTop(s);
    p.Line(foot, top, 0.04f * s, Ink);
    p.Line(foot, top, 0.02f * s, Hex(0xD8D2C4));
}

void DrawFlagCloth(const Painter& p, const TowerLook& look, float s, float time) {
    const vec2 top = FlagTop(s);
    const float wave = 0.03f * s * std::sin(time * 5.0f);
    // Only the free tip takes the wave. The two corners at the pole stay fixed, so the cloth flaps
    // without coming off.
    InkPolygon(p, {top, {top.x + 0.2f * s, top.y - 0.05f * s + wave}, {top.x, top.y - 0.12f * s}},
               Fill(Shade(look.Main, 0.2f), Shade(look.Main, -0.15f)));
}

void DrawBattlements(const Painter& p, const TowerLook& look, float s, float bodyRadius) {
    for (int i = 0; i < look.Battlements; ++i) {
        // Spreads the blocks over the upper arc from -70 to 70 degrees: three stand at -70, 0 and
        // 70. A single block is put in the middle, since the general formula would divide zero by
        // zero.
        const float a = -70.0f + 140.0f * (look.Battlements == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(look.Battlements - 1));
        InkRect(p, AtAngle({0, 0}, bodyRadius, a), {0.1f * s, 0.1f * s}, 0.025f * s, Fill(look.Light, look.Main));
    }
}

}  // namespace

// The amount runs from -1 (black) through 0 (unchanged) to 1 (white); -0.45 goes 45 percent of the
// way to black. The target takes the colour's own alpha, so shading does not alter transparency.
Rgba Shade(const Rgba& colour, float amount) {
    return amount < 0 ? Rgba::Lerp(colour, Rgba::Black.WithAlpha(colour.A), -amount)
                      : Rgba::Lerp(colour, Rgba::White.WithAlpha(colour.A), amount);
}

// The tier counts from zero, one step for each doubling of power, so tier 3 is the row marked 8.
// Tiers below zero get the first row and those past the end get the last, in both cases with a
// valid table index.
TowerLook TowerLookOf(int tier) {
    // The rows below are filled by position, so the order of these fields must match the order of
    // the table's columns.
    struct Row {
        std::uint32_t Main;
        int Sides, Weapon, Barrels, Spikes, Battlements;
        bool Flag;
        int Orbits;
    };
    // Arrows to 8, cannons 16 to 64, a crystal laser from 128: the weapon the tower fires.
    static constexpr std::array<Row, 12> rows{{
        {0x7EC8F2, 0, 0, 1, 0, 0, false, 0},  // 1
        {0x3FB5A5, 4, 0, 1, 0, 3, false, 0},  // 2
        {0x62C45E, 6, 0, 1, 0, 4, false, 0},  // 4
        {0xA9D13F, 8, 0, 1, 0, 5, true, 0},   // 8
        {0xF5C542, 0, 1, 1, 0, 4, false, 0},  // 16
        {0xF3943A, 4, 1, 2, 0, 5, false, 0},  // 32
        {0xE8584A, 6, 1, 3, 0, 5, true, 0},   // 64
        {0xE75BB9, 8, 2, 1, 4, 0, false, 0},  // 128
        {0xA469F2, 0, 2, 1, 5, 0, false, 2},  // 256
        {0x5E78F5, 6, 2, 1, 6, 0, false, 3},  // 512
        {0xF2C230, 8, 2, 1, 7, 0, true, 4},   // 1024
        {0xDCE2F5, 12, 2, 1, 8, 0, true, 6},  // 2048: platinum
    }};
    const int index = std::clamp(tier, 0, static_cast<int>(rows.size()) - 1);
    const Row& row = rows[static_cast<std::size_t>(index)];
    TowerLook look;
    look.Main = Rgba::FromHex(row.Main);
    look.Light = Shade(look.Main, 0.45f);
    look.Dark = Shade(look.Main, -0.45f);
    look.BaseSides = row.Sides;
    // The weapon number picks the drawing: 0 is the bow, 1 the cannons and 2 the crystal. Barrels
    // matter only for 1 and Spikes only for 2, so the other rows' values there have no effect.
    look.Weapon = row.Weapon;
    look.Barrels = row.Barrels;
    look.Spikes = row.Spikes;
    look.Battlements = row.Battlements;
    look.Flag = row.Flag;
    // Tier 13 uses row 11 and is two past the end, so it gets 6 + 2 = 8 motes. For a negative tier
    // the difference is below zero and max drops it.
    look.Orbits = row.Orbits + std::max(0, tier - index);  // past the last tier: more motes
    // Grows from 0.9 for the first row to 1.032 for the last, and stops there because it uses the
    // clamped index.
    look.Size = 0.9f + 0.012f * static_cast<float>(index);
    // Tiers past the last share this number, and so their still pictures. That holds only because
    // the one thing that tells them apart, the motes, is painted live.
    look.Design = index;
    return look;
}

namespace {

// The shadow, the plinth (its outline is the tier's silhouette), the body and its battlements.
void DrawTowerBase(const Painter& p, const TowerLook& look, float s) {
    // The shadow's shift to the right is a plain 0.04, while its drop and its radii follow the
    // tower's size.
    Shadow(p, {0.04f, -0.1f * s}, {0.46f * s, 0.3f * s});
    const float plinth = 0.46f * s;
    const Fill stone(Shade(look.Dark, 0.15f), Shade(look.Dark, -0.3f));
    if (look.BaseSides == 0) {
        InkCircle(p, {0, -0.04f * s}, plinth, stone);
    } else {
        // Starting half a step round gives these plinths a flat edge at the top instead of a
        // corner: four sides start at 45 degrees, eight at 22.5. The temporary corners live until
        // the call ends, so the span into them stays valid.
        InkPolygon(p, RegularCorners({0, -0.04f * s}, plinth, look.BaseSides, 180.0f / static_cast<float>(look.BaseSides)).Span(), stone);
    }
    const float body = 0.32f * s;
    // A crystal tower has a darker body with a light ring in place of the gloss spot.
    if (look.Weapon == 2) {
        InkCircle(p, {0, 0.0f}, body, Fill(Shade(look.Main, -0.1f), look.Dark));
        p.Ring({0, 0.0f}, body * 0.92f, 0.03f * s, look.Light.WithAlpha(0.8f));
    } else {
        InkCircle(p, {0, 0.0f}, body, Fill(look.Light, look.Main));
        Gloss(p, {-0.11f * s, 0.1f * s}, {0.1f * s, 0.06f * s});
    }
    // Comes after the body because the blocks are centred on its rim and overlap it.
    DrawBattlements(p, look, s, body);
}

}  // namespace

void DrawTower(const Painter& p, const TowerLook& look, float time) {
    const float s = look.Size;
    // The plinth's rim, or the flag pole's top.
    const float reach = std::max(0.5f * s + InkWidth, look.Flag ? 0.55f * s : 0.0f) + EdgeRoom;
    // The key holds the design and the part but neither the time nor the mote count, so anything
    // that depends on those has to stay out of the still pictures.
    const auto key = [&look](StillPart part) { return StillKey(StillArt::Tower, static_cast<std::uint64_t>(look.Design), part); };
    // With a bow or cannons nothing moves between the layers, so a single picture is enough.
    if (look.Weapon == 0 || look.Weapon == 1) {
        p.Still(key(StillPart::Whole), reach, [&](const Painter& q) {
            DrawTowerBase(q, look, s);
            if (look.Weapon == 0) {
                DrawBow(q, s);
            } else {
                DrawCannons(q, look, s);
            }
            if (look.Flag) DrawFlagPole(q, s);
        });
    } else {
        // The crystal's glow pulses between its shards and its core.
        p.Still(key(StillPart::Under), reach, [&](const Painter& q) {
            DrawTowerBase(q, look, s);
            DrawShards(q, look, s);
        });
        DrawPulse(p, look, s, time);
        // The core's tip is 0.34 s from the origin, so at s = 0.984 a reach of about 0.385 is
        // enough, where the whole tower needs about 0.54. With a flag the pole is in this picture
        // too, and the larger reach is needed again.
        const float core = 0.34f * s + InkWidth + EdgeRoom;
        p.Still(key(StillPart::Over), look.Flag ? reach : core, [&](const Painter& q) {
            DrawCore(q, look, s);
            if (look.Flag) DrawFlagPole(q, s);
        });
    }
    // The cloth follows the picture that holds the pole, so it lies over the pole's top. The motes
    // come last and pass in front of the whole tower.
    if (look.Flag) DrawFlagCloth(p, look, s, time);
    DrawOrbits(p, look, s, time);
}

// ---- Enemies --------------------------------------------------------------------------------

namespace {

// Both eyes come from one loop, mirrored by side. The pupils sit slightly inwards and low, while
// the glints are shifted left in both eyes, as if lit from one direction. The brows slope down
// towards the nose, from 1.5 r to 0.9 r, which makes the frown.
void Eyes(const Painter& p, vec2 c, float spread, float r, const Rgba& white = Rgba::White, bool angry = true) {
    for (const float side : {-1.0f, 1.0f}) {
        const vec2 e = c + vec2(side * spread, 0);
        p.Circle(e, r + 0.018f, Ink);
        p.Circle(e, r, white);
        p.Circle(e + vec2(-side * 0.01f, -r * 0.35f), r * 0.5f, Ink);
        p.Circle(e + vec2(-side * 0.01f - r * 0.2f, -r * 0.15f), r * 0.18f, Rgba::White);
        if (angry) p.Line(e + vec2(side * r * 1.3f, r * 1.5f), e + vec2(-side * r * 0.6f, r * 0.9f), 0.04f, Ink);
    }
}

// The enemy type itself is the variant. Each crate level is a type of its own, so the levels do
// not share a picture.
std::uint64_t EnemyKey(EnemyType type, StillPart part) { return StillKey(StillArt::Enemy, static_cast<std::uint64_t>(type), part); }

void DrawBasic(const Painter& p, float time) {
    // Feet on the ground; horns, body and face bob over them.
    p.Child({0, -0.27f}).Still(EnemyKey(EnemyType::Basic, StillPart::Shadow), 0.345f, [](const Painter& q) {
        Shadow(q, {0.03f, 0}, {0.3f, 0.1f});
        for (const float side : {-1.0f, 1.0f}) InkEllipse(q, {side * 0.14f, 0}, {0.08f, 0.05f}, Hex(0x6E1F1F));
    });
    // The bob moves the painter the picture is placed with, not the drawing inside it, so the same
    // picture serves at every height.
    const float bob = 0.015f * std::sin(time * 4.0f);
    p.Child({0, bob}).Still(EnemyKey(EnemyType::Basic, StillPart::Body), 0.46f, [](const Painter& q) {
        for (const float side : {-1.0f, 1.0f}) {
            InkPolygon(q, {{side * 0.2f, 0.36f}, {side * 0.26f, 0.16f}, {side * 0.1f, 0.22f}}, Fill(Hex(0xFFF2D6), Hex(0xD9C49A)));
        }
        // The body covers the roots of the horns painted before it, and the face then goes on top.
        InkCircle(q, {0, 0}, 0.3f, Fill(Hex(0xF26A5E), Hex(0xB3262B)));
        Gloss(q, {-0.1f, 0.14f}, {0.09f, 0.05f});
        Eyes(q, {0, 0.03f}, 0.1f, 0.07f);
        // A grin with one tooth.
        q.Line({-0.09f, -0.13f}, {0.09f, -0.13f}, 0.045f, Ink);
        q.Polygon(std::array<vec2, 3>{{{0.02f, -0.13f}, {0.06f, -0.13f}, {0.04f, -0.18f}}}, Rgba::White);
    });
}

void DrawTank(const Painter& p, float time) {
    // The tracks' lines roll between the tracks and the hull.
    p.Still(EnemyKey(EnemyType::Tank, StillPart::Under), 0.555f, [](const Painter& q) {
        Shadow(q, {0.04f, -0.04f}, {0.42f, 0.42f});
        for (const float side : {-1.0f, 1.0f}) InkRect(q, {side * 0.28f, 0}, {0.16f, 0.78f}, 0.06f, Fill(Hex(0x4A4E55), Hex(0x2A2D33)));
    });
    // Runs from 0 up to 0.12, which is also the spacing of the lines. When it wraps, each line
    // lands where its neighbour was, so the tracks seem to roll on without a jump; this repeats
    // every 0.2 units of time.
    const float roll = std::fmod(time * 0.6f, 0.12f);
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 7; ++i) {
            const float y = -0.33f + roll + 0.12f * static_cast<float>(i);
            // Drops lines that have rolled past the track's end: with a roll of 0.1 the line for i
            // = 5 would be at 0.37.
            if (y > 0.36f) continue;
            p.Line({side * 0.28f - 0.06f, y}, {side * 0.28f + 0.06f, y}, 0.025f, Hex(0x1B1D22));
        }
    }
    // The reach is set by the gun's muzzle: its edge is 0.48 below the origin, and ink and edge
    // room bring that to 0.53.
    p.Still(EnemyKey(EnemyType::Tank, StillPart::Over), 0.53f, [](const Painter& q) {
        InkRect(q, {0, 0.02f}, {0.42f, 0.64f}, 0.08f, Fill(Hex(0x8FA04A), Hex(0x5A6A2B)));
        q.RoundedRect({0, 0.24f}, {0.3f, 0.08f}, 0.03f, Hex(0x4D5A25));
        // The gun points at the player's towers.
        InkRect(q, {0, -0.28f}, {0.08f, 0.34f}, 0.03f, Fill(Hex(0x6B7838), Hex(0x3E4720)));
        InkRect(q, {0, -0.45f}, {0.11f, 0.06f}, 0.02f, Hex(0x3E4720));
        InkCircle(q, {0, 0.04f}, 0.17f, Fill(Hex(0xA3B556), Hex(0x66772F)));
        InkCircle(q, {0.05f, 0.09f}, 0.05f, Hex(0x5A6A2B));
        Gloss(q, {-0.06f, 0.1f}, {0.05f, 0.03f}, 0.3f);
    });
}

void DrawMedium(const Painter& p, float time) {
    // The body bobs between its shadow and the shield it holds still.
    p.Child({0.03f, -0.26f}).Still(EnemyKey(EnemyType::Medium, StillPart::Shadow), 0.335f, [](const Painter& q) {
        Shadow(q, {0, 0}, {0.32f, 0.1f});
    });
    // The offset of 1 starts this bob at a different point of its swing, so at time zero the body
    // is not at its middle height.
    const float bob = 0.012f * std::sin(time * 3.0f + 1.0f);
    p.Child({0, bob}).Still(EnemyKey(EnemyType::Medium, StillPart::Body), 0.435f, [](const Painter& q) {
        for (const float side : {-1.0f, 1.0f}) InkCircle(q, {side * 0.27f, 0.04f}, 0.11f, Fill(Hex(0xC7CED8), Hex(0x7D8794)));
        InkCircle(q, {0, 0}, 0.29f, Fill(Hex(0xF5A04A), Hex(0xC2601C)));
        // Helmet with a visor slit and eyes glowing through it.
        std::array<vec2, 17> helmet;
        // Seventeen points from -95 to 95 degrees make a little more than a half circle. The
        // closing edge between the two ends is the helmet's straight lower rim, just below the
        // body's centre.
        for (std::size_t i = 0; i < helmet.size(); ++i)
            helmet[i] = AtAngle({0, 0.02f}, 0.3f, -95.0f + 190.0f * static_cast<float>(i) / 16.0f);
        InkPolygon(q, helmet, Fill(Hex(0xE3E8EF), Hex(0x8C96A3)));
        // The visor has to follow the helmet and the eyes have to follow the visor, as each lies
        // on the one before.
        q.RoundedRect({0, 0.06f}, {0.4f, 0.07f}, 0.03f, Ink);
        for (const float side : {-1.0f, 1.0f}) q.Circle({side * 0.08f, 0.06f}, 0.025f, Hex(0xFFE066));
        q.Line({0, 0.12f}, {0, 0.31f}, 0.04f, Hex(0xB8302B));
    });
    // A shield held towards the towers.
    p.Child({0, -0.2f}).Still(EnemyKey(EnemyType::Medium, StillPart::Shield), 0.255f, [](const Painter& q) {
        const std::array<vec2, 5> shield{{{-0.15f, 0.14f}, {0.15f, 0.14f}, {0.13f, -0.02f}, {0, -0.16f}, {-0.13f, -0.02f}}};
        InkPolygon(q, shield, Fill(Hex(0x5C7FA8), Hex(0x34506F)));
        q.Line({0, 0.1f}, {0, -0.1f}, 0.035f, Hex(0xF2D36B));
        q.Line({-0.09f, 0.05f}, {0.09f, 0.05f}, 0.035f, Hex(0xF2D36B));
    });
}

void DrawFast(const Painter& p, float time) {
    // Speed streaks trail behind it, under its horns (clear of its shadow, drawn with the rest).
    for (int i = 0; i < 3; ++i) {
        const float x = -0.12f + 0.12f * static_cast<float>(i);
        // Each streak's length swings between 0.07 and 0.17. The shift of 2 per streak keeps the
        // three from growing and shrinking together.
        const float len = 0.12f + 0.05f * std::sin(time * 9.0f + static_cast<float>(i) * 2.0f);
        p.Line({x, 0.3f}, {x, 0.3f + len}, 0.035f, Rgba::White.WithAlpha(0.55f));
    }
    p.Still(EnemyKey(EnemyType::Fast, StillPart::Whole), 0.45f, [](const Painter& q) {
        Shadow(q, {0.03f, -0.2f}, {0.24f, 0.12f});
        for (const float side : {-1.0f, 1.0f}) {
            InkPolygon(q, {{side * 0.18f, 0.36f}, {side * 0.22f, 0.14f}, {side * 0.06f, 0.2f}}, Fill(Hex(0xFFD966), Hex(0xE8912A)));
        }
        const std::array<vec2, 5> body{{{0, -0.38f}, {0.24f, -0.02f}, {0.18f, 0.24f}, {-0.18f, 0.24f}, {-0.24f, -0.02f}}};
        InkPolygon(q, body, Fill(Hex(0xFFD44F), Hex(0xE07B18)));
        q.Polygon(std::array<vec2, 3>{{{0, -0.3f}, {0.1f, -0.1f}, {-0.1f, -0.1f}}}, Hex(0xFFF1C2));
        for (const float side : {-1.0f, 1.0f}) {
            // Narrow, determined eyes.
            InkPolygon(q, {{side * 0.03f, 0.03f}, {side * 0.15f, 0.08f}, {side * 0.13f, -0.01f}}, Rgba::White);
            q.Circle({side * 0.1f, 0.03f}, 0.022f, Ink);
        }
    });
}

// Wooden crates that raise the next tower's power: more chevrons, more power.
float CrateSize(int level) { return 0.62f + 0.05f * static_cast<float>(level - 1); }
// A rounded corner of the outlined box.
float CrateReach(int level) { return (CrateSize(level) / 2 - 0.05f) * std::numbers::sqrt2_v<float> + 0.05f + InkWidth + EdgeRoom; }

// Levels 1 to 4 are expected, and the details add up: corner plates from 2, straps from 3, a metal
// frame at 4. The box grows with them, from 0.62 to 0.77 wide.
void DrawCrate(const Painter& p, int level) {
    const float size = CrateSize(level);
    const vec2 half{size / 2, size / 2};
    static constexpr std::array<std::uint32_t, 4> woods{0xE0AE63, 0xC98F48, 0xA86E35, 0x8C8F99};
    // The clamp guards only the colour table: a level outside 1 to 4 takes the nearest colour,
    // while the size and the chevron count still use the level as given.
    const Rgba wood = Rgba::FromHex(woods[static_cast<std::size_t>(std::clamp(level, 1, 4) - 1)]);
    Shadow(p, {0.05f, -0.05f}, half + vec2(0.04f));
    InkRect(p, {0, 0}, {size, size}, 0.05f, Fill(Shade(wood, 0.15f), Shade(wood, -0.25f)));
    // Planks and the frame.
    for (int i = 1; i < 3; ++i) {
        const float y = -half.y + size * static_cast<float>(i) / 3.0f;
        p.Line({-half.x + 0.06f, y}, {half.x - 0.06f, y}, 0.018f, Shade(wood, -0.45f));
    }
    const Rgba frame = level >= 4 ? Hex(0x5D616B) : Shade(wood, -0.2f);
    p.RoundedRect({0, half.y - 0.045f}, {size - 0.02f, 0.07f}, 0.02f, frame);
    p.RoundedRect({0, -half.y + 0.045f}, {size - 0.02f, 0.07f}, 0.02f, frame);
    p.RoundedRect({half.x - 0.045f, 0}, {0.07f, size - 0.02f}, 0.02f, frame);
    p.RoundedRect({-half.x + 0.045f, 0}, {0.07f, size - 0.02f}, 0.02f, frame);
    if (level >= 2) {
        // Each pair of signs picks a corner, and multiplying it by the inset half size gives the
        // plate's centre.
        for (const vec2 corner : {vec2(1, 1), vec2(-1, 1), vec2(1, -1), vec2(-1, -1)}) {
            p.RoundedRect(corner * (half - vec2(0.05f)), {0.11f, 0.11f}, 0.02f, Fill(Hex(0xD5DAE2), Hex(0x7E8794)));
            p.Circle(corner * (half - vec2(0.05f)), 0.018f, Ink);
        }
    }
    if (level >= 3) {
        // The straps keep their share of the width as the box grows: 0.16 at the base size of 0.62
        // becomes about 0.186 at level 3.
        for (const float x : {-0.16f, 0.16f})
            p.RoundedRect({x * size / 0.62f, 0}, {0.05f, size - 0.04f}, 0.01f, Fill(Hex(0xB9C0CA), Hex(0x6A7380)));
    }
    // The power-up badge.
    const vec2 badge{0, 0.08f};
    InkCircle(p, badge, 0.15f, Fill(Hex(0xFFF4B8), Hex(0xF2B51C)));
    const float step = 0.055f;
    // Centres the stack about 0.1 whatever the level: three chevrons have their y at 0.155, 0.1
    // and 0.045.
    const float top = badge.y + 0.02f + step * static_cast<float>(level - 1) / 2.0f;
    for (int i = 0; i < level; ++i) {
        const float y = top - step * static_cast<float>(i);
        const std::array<vec2, 3> chevron{vec2(-0.07f, y - 0.04f), vec2(0, y + 0.02f), vec2(0.07f, y - 0.04f)};
        // White follows ink within each chevron. Neighbouring strokes are about 0.042 apart, more
        // than the 0.037 that half an ink line and half a white line take up, so a lower chevron's
        // ink leaves the white above it clear.
        p.Line(chevron[0], chevron[1], 0.05f, Ink);
        p.Line(chevron[1], chevron[2], 0.05f, Ink);
        p.Line(chevron[0], chevron[1], 0.024f, Rgba::White);
        p.Line(chevron[1], chevron[2], 0.024f, Rgba::White);
    }
}

void DrawGateBlocker(const Painter& p) {
    Shadow(p, {0.04f, -0.06f}, {0.46f, 0.3f});
    for (const float side : {-1.0f, 1.0f}) InkRect(p, {side * 0.36f, 0}, {0.16f, 0.76f}, 0.05f, Fill(Hex(0xB7BDC6), Hex(0x6E7581)));
    InkRect(p, {0, 0}, {0.58f, 0.6f}, 0.03f, Fill(Hex(0xA9733B), Hex(0x6F4520)));
    // Three seams at -0.145, 0 and 0.145 divide the gate into four equal planks.
    for (int i = 1; i < 4; ++i) {
        const float x = -0.29f + 0.58f * static_cast<float>(i) / 4.0f;
        p.Line({x, -0.28f}, {x, 0.28f}, 0.02f, Hex(0x4E2F14));
    }
    // The crossbars come after the posts and the planks, so they run across both.
    for (const float y : {0.17f, -0.17f}) InkRect(p, {0, y}, {0.86f, 0.07f}, 0.02f, Fill(Hex(0x9AA2AE), Hex(0x4F5663)));
    for (const float side : {-1.0f, 1.0f}) {
        InkPolygon(p, {{side * 0.36f, 0.5f}, {side * 0.44f, 0.38f}, {side * 0.28f, 0.38f}}, Fill(Hex(0xD9DEE5), Hex(0x8D95A1)));
    }
    // The padlock: it opens once something stands behind it.
    p.Ring({0, 0.05f}, 0.09f, 0.06f, Ink);
    p.Ring({0, 0.05f}, 0.075f, 0.03f, Hex(0xC9CED6));
    // The lock's body covers the lower part of the ring, so that only a shackle shows above it.
    InkRect(p, {0, -0.04f}, {0.2f, 0.16f}, 0.03f, Fill(Hex(0xFFD45C), Hex(0xC98A12)));
    p.Circle({0, -0.03f}, 0.025f, Ink);
    p.Line({0, -0.03f}, {0, -0.09f}, 0.02f, Ink);
}

// The main rotor is not part of this picture; DrawRotor paints it separately, so it can turn while
// the hull stays still.
void DrawHelicopter(const Painter& p) {
    Shadow(p, {0.12f, -0.14f}, {0.26f, 0.34f});
    // Tail boom up the screen (it flies nose first at the towers), tail rotor at its end.
    InkRect(p, {0, 0.28f}, {0.08f, 0.36f}, 0.03f, Fill(Hex(0x4A8FA0), Hex(0x2D5E6B)));
    InkRect(p, {0, 0.45f}, {0.22f, 0.06f}, 0.03f, Hex(0x2D5E6B));
    p.Line({-0.11f, 0.45f}, {0.11f, 0.45f}, 0.02f, Hex(0xD9E2E8));
    for (const float side : {-1.0f, 1.0f}) {
        p.Line({side * 0.22f, -0.24f}, {side * 0.22f, 0.14f}, 0.06f, Ink);
        p.Line({side * 0.22f, -0.24f}, {side * 0.22f, 0.14f}, 0.03f, Hex(0x9AA4AE));
        p.Line({side * 0.22f, -0.1f}, {side * 0.12f, -0.1f}, 0.03f, Ink);
        p.Line({side * 0.22f, 0.06f}, {side * 0.12f, 0.06f}, 0.03f, Ink);
    }
    // The hull hides the inner ends of the skid struts: they reach in to 0.12, and the hull is
    // about 0.18 wide on each side there.
    InkEllipse(p, {0, -0.02f}, {0.19f, 0.28f}, Fill(Hex(0x5FB3C4), Hex(0x2F6C7A)));
    InkEllipse(p, {0, -0.15f}, {0.13f, 0.12f}, Fill(Hex(0xD8F6FF), Hex(0x7FC4DA)));
    Gloss(p, {-0.04f, -0.1f}, {0.05f, 0.035f}, 0.6f);
    p.Circle({0, 0.08f}, 0.05f, Hex(0x1F4650));
}

void DrawSpawnerCrate(const Painter& p, float time) {
    p.Still(EnemyKey(EnemyType::SpawnerCrate, StillPart::Whole), 0.545f, [](const Painter& q) {
        Shadow(q, {0.05f, -0.05f}, {0.4f, 0.4f});
        // Horns poke out of the lid: something waits inside.
        for (const float side : {-1.0f, 1.0f})
            InkPolygon(q, {{side * 0.14f, 0.46f}, {side * 0.2f, 0.3f}, {side * 0.06f, 0.3f}}, Fill(Hex(0xFFF2D6), Hex(0xD9C49A)));
        // The box reaches up to 0.37 and covers the horns' bases at 0.3, leaving only their tips
        // in sight.
        InkRect(q, {0, 0}, {0.74f, 0.74f}, 0.06f, Fill(Hex(0x9A6AD6), Hex(0x5B3590)));
        for (const vec2 corner : {vec2(1, 1), vec2(-1, 1), vec2(1, -1), vec2(-1, -1)}) {
            q.RoundedRect(corner * vec2(0.31f), {0.12f, 0.12f}, 0.02f, Fill(Hex(0xF2D36B), Hex(0xB8891F)));
        }
        q.Line({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.035f, Hex(0x43266B));
        q.Line({-0.3f, 0.3f}, {0.3f, -0.3f}, 0.035f, Hex(0x43266B));
        InkRect(q, {0, 0.1f}, {0.42f, 0.14f}, 0.05f, Hex(0x120A1E));
    });
    // Eyes in the dark slot, blinking now and then.
    const float blink = std::fmod(time, 3.0f) < 0.15f ? 0.2f : 1.0f;
    // Painted live over the picture's dark slot. For the first 0.15 of every 3 units of time the
    // half height drops from 0.03 to 0.006, which closes the eyes to slits.
    for (const float side : {-1.0f, 1.0f}) p.Ellipse({side * 0.08f, 0.1f}, {0.035f, 0.03f * blink}, Hex(0xFFE34D));
}

void DrawSpawnThrower(const Painter& p, float time) {
    p.Still(EnemyKey(EnemyType::SpawnThrower, StillPart::Under), 0.535f, [](const Painter& q) {
        Shadow(q, {0.04f, -0.05f}, {0.42f, 0.42f});
        for (const vec2 wheel : {vec2(-0.3f, 0.24f), vec2(0.3f, 0.24f), vec2(-0.3f, -0.24f), vec2(0.3f, -0.24f)}) {
            InkCircle(q, wheel, 0.1f, Fill(Hex(0x5A4632), Hex(0x2E241A)));
            q.Circle(wheel, 0.03f, Hex(0xA0A7B0));
        }
        for (const float side : {-1.0f, 1.0f}) InkRect(q, {side * 0.22f, 0}, {0.09f, 0.7f}, 0.03f, Fill(Hex(0xB98047), Hex(0x7A4E24)));
        for (const float y : {0.22f, -0.2f}) InkRect(q, {0, y}, {0.5f, 0.08f}, 0.03f, Fill(Hex(0xB98047), Hex(0x7A4E24)));
    });
    // The arm swings a little about its pivot, its bucket loaded with a goblin to throw: one picture
    // turned with it (the round pivot looks the same at any turn).
    p.Child({0, 0.22f}, 1.0f, 6.0f * std::sin(time * 2.0f))
        .Still(EnemyKey(EnemyType::SpawnThrower, StillPart::Arm), 0.65f, [](const Painter& arm) {
            // The arm's origin is the pivot, and the beam hangs from it down to -0.48. The turn of
            // up to 6 degrees either way therefore swings the bucket while the pivot stays in
            // place.
            InkRect(arm, {0, -0.24f}, {0.08f, 0.48f}, 0.03f, Fill(Hex(0xD49A5C), Hex(0x8C5A2B)));
            InkCircle(arm, {0, -0.46f}, 0.14f, Fill(Hex(0x6B4A2A), Hex(0x3E2A17)));
            InkCircle(arm, {0, -0.46f}, 0.09f, Fill(Hex(0xF26A5E), Hex(0xB3262B)));
            for (const float side : {-1.0f, 1.0f}) {
                arm.Circle({side * 0.035f, -0.45f}, 0.025f, Rgba::White);
                arm.Circle({side * 0.035f, -0.46f}, 0.012f, Ink);
            }
            // Comes last, to cover the upper end of the beam.
            InkCircle(arm, {0, 0}, 0.05f, Hex(0x8C939C));
        });
}

}  // namespace

void DrawEnemy(const Painter& painter, EnemyType type, float time) {
    // Enlarges all enemies by the same 12 percent. The sizes and reaches in the routines above are
    // in the units before this scaling.
    const Painter p = painter.Child({0, 0}, 1.12f);
    // For enemies without a moving part: the whole drawing becomes one picture under the type's
    // own key.
    const auto whole = [&p, type](float reach, auto draw) { p.Still(EnemyKey(type, StillPart::Whole), reach, draw); };
    switch (type) {
        case EnemyType::Basic: DrawBasic(p, time); return;
        case EnemyType::Tank: DrawTank(p, time); return;
        case EnemyType::Medium: DrawMedium(p, time); return;
        case EnemyType::Fast: DrawFast(p, time); return;
        case EnemyType::Crate1: whole(CrateReach(1), [](const Painter& q) { DrawCrate(q, 1); }); return;
        case EnemyType::Crate2: whole(CrateReach(2), [](const Painter& q) { DrawCrate(q, 2); }); return;
        case EnemyType::Crate3: whole(CrateReach(3), [](const Painter& q) { DrawCrate(q, 3); }); return;
        case EnemyType::Crate4: whole(CrateReach(4), [](const Painter& q) { DrawCrate(q, 4); }); return;
        case EnemyType::GateBlocker: whole(0.665f, [](const Painter& q) { DrawGateBlocker(q); }); return;
        case EnemyType::Helicopter: whole(0.535f, [](const Painter& q) { DrawHelicopter(q); }); return;
        case EnemyType::SpawnerCrate: DrawSpawnerCrate(p, time); return;
        case EnemyType::SpawnThrower: DrawSpawnThrower(p, time); return;
    }
    // Reached only by a type without a case above, which then gets the basic enemy's look and its
    // pictures.
    DrawBasic(p, time);
}

// Takes no time and keeps no still picture, so any spin has to come from the painter it is given.
// It is centred on that painter's origin.
void DrawRotor(const Painter& p) {
    p.Circle({0, 0}, 0.46f, Rgba::White.WithAlpha(0.1f));
    for (int i = 0; i < 4; ++i) {
        // Each blade is drawn pointing up in a painter turned by a further 90 degrees. It runs
        // from the centre out to 0.46, the radius of the faint disc behind it.
        Painter blade = p.Child({0, 0}, 1.0f, 90.0f * static_cast<float>(i));
        // The rim is thinner than the usual ink: the dark shape is 0.102 wide under a blade of
        // 0.05, which leaves 0.026 on each side.
        blade.RoundedRect({0, 0.23f}, {0.06f + 2 * InkWidth * 0.6f, 0.46f}, 0.03f, Ink);
        blade.RoundedRect({0, 0.23f}, {0.05f, 0.44f}, 0.025f, Fill(Hex(0x3B4048), Hex(0x6B727D)));
    }
    // The hub covers the place where the four blades overlap.
    InkCircle(p, {0, 0}, 0.06f, Fill(Hex(0xC9CED6), Hex(0x6B727D)));
}

}  // namespace Mechanics
