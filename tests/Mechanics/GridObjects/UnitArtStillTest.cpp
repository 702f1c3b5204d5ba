// The units' art keeps its still parts as pictures: copied, they must look as the art drawn directly.
// A still part whose reach is too small for its art is clipped, one that holds something moving shows
// a stale frame, one drawn through the wrong painter lands elsewhere, and two looks under one key
// swap: all of them show as pixels that differ between a renderer that copies the pictures and one
// that draws everything afresh.
#include "Engine/Render/RenderTestSupport.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"
#include "Mechanics/GridObjects/UnitArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::HeadlessRenderer;
using Engine::Painter;
using Engine::Rgba;
using Mechanics::EnemyType;

constexpr int Cell = 180;             // room for a unit and its shadow, clear of its neighbours
constexpr float PixelsPerUnit = 120;  // about a unit's size on a phone's board
constexpr int Columns = 7;
constexpr Rgba Grass = Rgba::FromHex(0x5A8F3C);

struct Art {
    std::string Name;
    std::function<void(const Painter&, float)> Draw;
};

std::vector<Art> EveryLook() {
    std::vector<Art> arts;
    for (int tier = 0; tier < 12; ++tier) {
        const Mechanics::TowerLook look = Mechanics::TowerLookOf(tier);
        arts.push_back({"tower tier " + std::to_string(tier), [look](const Painter& p, float time) { DrawTower(p, look, time); }});
    }
    for (const auto& entry : Mechanics::EnemyTypeNames.Entries()) {
        const EnemyType type = entry.Value;
        arts.push_back({"enemy " + std::string(entry.Name), [type](const Painter& p, float time) { DrawEnemy(p, type, time); }});
    }
    for (const Mechanics::DigitGlyph& glyph : Mechanics::DigitGlyphs()) {
        arts.push_back({"digit " + std::to_string(glyph.Digit),
                        [&glyph](const Painter& p, float) { DrawDigitGlyph(p, glyph, 0.6f, Rgba::White, Rgba::FromHex(0x1B1F2E)); }});
    }
    return arts;
}

glm::ivec2 CentreOf(std::size_t index) {
    const int i = static_cast<int>(index);
    return {Cell / 2 + Cell * (i % Columns), Cell / 2 + Cell * (i / Columns)};
}

// Every look side by side, turned (as a unit waddling or falling is), so that a part reaching out
// of its circle is cut off in its picture.
void DrawFrame(HeadlessRenderer& renderer, const std::vector<Art>& arts, float time) {
    renderer.Begin(Grass);
    for (std::size_t i = 0; i < arts.size(); ++i) {
        Painter painter(renderer, glm::vec2(CentreOf(i)), PixelsPerUnit, 40);
        arts[i].Draw(painter, time);
    }
}

// A cell's pixels, read once: four channels a pixel, rows top down.
using CellImage = std::vector<float>;

CellImage Read(HeadlessRenderer& renderer, glm::ivec2 centre) {
    CellImage image;
    image.reserve(4 * Cell * Cell);
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
            const Rgba c = renderer.ReadPixel(centre.x - Cell / 2 + x, centre.y - Cell / 2 + y);
            image.insert(image.end(), {c.R, c.G, c.B, c.A});
        }
    return image;
}

// Pixels of a whose colour is not among the colours within two pixels in b (each channel between
// their least and greatest): a picture copied a pixel or so off (its place and size are kept to
// whole pixels), its edges a little softer, differs only by such small shifts.
int Unmatched(const CellImage& a, const CellImage& b) {
    constexpr int Reach = 2;
    constexpr float Tolerance = 0.06f;
    const auto at = [](int x, int y, int c) { return static_cast<std::size_t>(4 * (y * Cell + x) + c); };
    int unmatched = 0;
    for (int y = Reach; y < Cell - Reach; ++y)
        for (int x = Reach; x < Cell - Reach; ++x) {
            bool inside = true;
            for (int c = 0; c < 4 && inside; ++c) {
                const float v = a[at(x, y, c)];
                if (std::abs(v - b[at(x, y, c)]) <= Tolerance) continue;
                float least = 1, most = 0;
                for (int dy = -Reach; dy <= Reach; ++dy)
                    for (int dx = -Reach; dx <= Reach; ++dx) {
                        least = std::min(least, b[at(x + dx, y + dy, c)]);
                        most = std::max(most, b[at(x + dx, y + dy, c)]);
                    }
                inside = v >= least - Tolerance && v <= most + Tolerance;
            }
            unmatched += inside ? 0 : 1;
        }
    return unmatched;
}

TEST(UnitArtStillTest, EveryLookCopiedFromItsPicturesLooksAsDrawnDirectly) {
    const std::vector<Art> arts = EveryLook();
    const int rows = static_cast<int>((arts.size() + Columns - 1) / Columns);
    auto kept = Engine::MakeHeadlessRenderer(Columns * Cell, rows * Cell);
    auto direct = Engine::MakeHeadlessRenderer(Columns * Cell, rows * Cell);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(direct, nullptr);
    // Frames apart in time, so that anything moving kept in a picture shows; the last one copies
    // the pictures painted in the one before.
    for (const float time : {0.1f, 0.5f}) {
        DrawFrame(*kept, arts, time);
        kept->End();
    }
    constexpr float Now = 0.9f;
    DrawFrame(*kept, arts, Now);
    DrawFrame(*direct, arts, Now);  // a first sight: everything drawn as it is
    for (std::size_t i = 0; i < arts.size(); ++i) {
        const CellImage copied = Read(*kept, CentreOf(i));
        const CellImage drawn = Read(*direct, CentreOf(i));
        EXPECT_LE(Unmatched(copied, drawn), 24) << arts[i].Name << ": the copy shows what the art does not";
        EXPECT_LE(Unmatched(drawn, copied), 24) << arts[i].Name << ": the copy lacks part of the art";
    }
    kept->End();
    direct->End();
    EXPECT_LT(kept->Stats().DrawCalls, direct->Stats().DrawCalls) << "the still parts were copied as pictures";
}

}  // namespace
