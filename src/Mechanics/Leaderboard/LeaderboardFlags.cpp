/*
 * Turns a flag description into an icon of flat polygons, and reads that description from JSON.
 * DrawFlag starts with a dark box over the whole picture and adds the pattern's shapes inset from
 * its border, so the box shows only as the edge. Coordinates are fractions of the picture, with y
 * growing downwards, and later polygons lie over earlier ones.
 */
#include "Mechanics/Leaderboard/LeaderboardFlags.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataFields.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Toolkit/Extensions/Values/ColorExtensions.h"

#include <nlohmann/json.hpp>

namespace Mechanics {

using Engine::IconPolygon;
using Engine::Rgba;

namespace {

// Vertical insets use this times 1.5, because the picture is 3:2: on 150 by 100, 0.04 of the width
// and 0.06 of the height are both 6, so the edge is equally thick all round.
constexpr float Edge = 0.04f;  // the dark edge, as a fraction of the picture
inline constexpr Rgba EdgeColour = Rgba::FromHex(0x2B2420, 0.85f);
inline constexpr Rgba Missing = Rgba::FromHex(0x9AA0A6);

IconPolygon Box(float x0, float y0, float x1, float y1, const Rgba& colour) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour}; }

// The field inside the edge, in picture fractions.
constexpr float L = Edge, T = Edge * 1.5f, R = 1.0f - Edge, B = 1.0f - Edge * 1.5f;

// Both ends of a band come from its index, so neighbours share one boundary and no gap opens.
// Three horizontal colours divide 0.06 to 0.94, and the second runs from about 0.353 to 0.647. No
// colours means no bands.
void Bands(std::vector<IconPolygon>& out, const std::vector<Rgba>& colours, bool horizontal, float from = L) {
    const float count = static_cast<float>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float a = static_cast<float>(i) / count, b = static_cast<float>(i + 1) / count;
        if (horizontal)
            out.push_back(Box(from, T + (B - T) * a, R, T + (B - T) * b, colours[i]));
        else
            out.push_back(Box(from + (R - from) * a, T, from + (R - from) * b, B, colours[i]));
    }
}

std::vector<IconPolygon> NoFlag() {
    // A pale flag in a grey frame, struck through: plainly no flag, not an empty picture.
    const float x0 = L * 2, y0 = T * 2, x1 = R - L * 2, y1 = B - T * 2;
    return {Box(0, 0, 1, 1, Missing),
            Box(x0, y0, x1, y1, Rgba::FromHex(0xDADDE1)),
            {{{x0, y1 - 0.12f}, {x1 - 0.12f, y0}, {x1, y0 + 0.12f}, {x0 + 0.12f, y1}}, Rgba::FromHex(0x7D848C)}};
}

}  // namespace

Engine::Sprite DrawFlag(const FlagDesign& design) {
    const std::vector<Rgba>& c = design.Colors;
    std::vector<IconPolygon> parts{Box(0, 0, 1, 1, EdgeColour)};
    const std::string& p = design.Pattern;
    // Bands can do with one colour; the other patterns read c[0] and c[1], so this check must come
    // before the branches.
    const std::size_t need = p == "horizontal" || p == "vertical" ? 1 : 2;
    if (p == "none" || c.size() < need) return Engine::Sprite::MakeIcon(NoFlag());
    if (p == "horizontal" || p == "vertical") {
        Bands(parts, c, p == "horizontal");
    } else if (p == "cross") {
        parts.push_back(Box(L, T, R, B, c[0]));
        parts.push_back(Box(0.3f, T, 0.42f, B, c[1]));
        parts.push_back(Box(L, 0.42f, R, 0.58f, c[1]));
    } else if (p == "disc") {
        parts.push_back(Box(L, T, R, B, c[0]));
        parts.push_back(Infrastructure::UIWidgets::Disc({75, 50}, 22, {150, 100}, c[1]));
    } else if (p == "diagonal") {
        parts.push_back({{{L, T}, {R, T}, {L, B}}, c[0]});
        parts.push_back({{{R, T}, {R, B}, {L, B}}, c[1]});
    } else if (p == "canton") {
        // The first colour belongs to the corner, the rest are bands; the check above leaves at
        // least one. The corner is added afterwards because it has to cover them.
        Bands(parts, {c.begin() + 1, c.end()}, true);
        parts.push_back(Box(L, T, 0.45f, 0.5f, c[0]));
    } else if (p == "chevron") {
        Bands(parts, {c.begin() + 1, c.end()}, true);
        parts.push_back({{{L, T}, {0.45f, 0.5f}, {L, B}}, c[0]});
    } else {
        Engine::Log::Warning("[Leaderboard] Flag pattern \"{0}\" is unknown; drawn as no flag", p);
        return Engine::Sprite::MakeIcon(NoFlag());
    }
    return Engine::Sprite::MakeIcon(std::move(parts));
}

FlagDesign ReadFlagDesign(const nlohmann::json& json, std::string_view context) {
    FlagDesign design;
    design.Pattern = Engine::ReadField<std::string>(json, "pattern", design.Pattern, context);
    for (const std::string& text : Engine::ReadField<std::vector<std::string>>(json, "colors", {}, context)) {
        try {
            design.Colors.push_back(Toolkit::HexToColor(text));
        } catch (const std::exception&) {
            Engine::Log::Warning("{0}: \"{1}\" is not a colour; drawn grey", context, text);
            // The grey keeps the later colours in their positions. Dropping a bad first colour of
            // a two-colour cross would leave one, and the whole flag would become the no-flag
            // picture.
            design.Colors.push_back(Missing);
        }
    }
    return design;
}

}  // namespace Mechanics
