// The units' art keeps its still parts as pictures: copied, they must look as the art drawn directly.
// A still part whose reach is too small for its art is clipped; one that holds something moving shows
// a stale frame, one drawn through the wrong painter lands elsewhere, and two looks under one key
// swap: those show as pixels that differ between a renderer that copies the pictures and one that
// draws everything afresh.
#include "Engine/Render/RenderTestSupport.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"
#include "Mechanics/GridObjects/UnitArt.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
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

// Paints every still part into a picture of its own and measures how far the art goes past the
// picture's edge (pixels), drawing nothing.
class PictureBounds final : public Engine::IRenderer {
public:
    float Overshoot = 0;  // the most, over every picture

    void Begin(const Rgba&) override {}
    void End() override {}
    glm::ivec2 OutputSize() const override { return {2048, 2048}; }
    const Engine::DrawStats& Stats() const override { return _stats; }
    void SetClip(const std::optional<Engine::RectF>&) override {}
    void PushClip(const Engine::RectF&) override {}
    void PopClip() override {}
    std::optional<Engine::RectF> Clip() const override { return std::nullopt; }
    Engine::TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return {}; }
    Engine::TextureId CreateTexture(SDL_Surface&) override { return {}; }
    Engine::TextureId LoadImage(const std::filesystem::path&) override { return {}; }
    void DestroyTexture(Engine::TextureId) override {}
    std::optional<glm::ivec2> TextureSize(Engine::TextureId) const override { return std::nullopt; }
    Engine::TextureId CreateRenderTarget(int, int) override { return {}; }
    bool BeginTarget(Engine::TextureId, const Rgba&) override { return false; }
    void EndTarget() override {}
    std::uint64_t TargetGeneration() const override { return 0; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    PictureUse DrawPicture(std::uint64_t, glm::ivec2, glm::ivec2, float) override { return PictureUse::Paint; }
    std::optional<glm::vec2> BeginPicture(std::uint64_t, glm::ivec2 size) override { return BeginFramePicture(size); }
    std::optional<glm::vec2> BeginFramePicture(glm::ivec2 size) override {
        _picture = size;
        return glm::vec2(0, 0);
    }
    void EndPicture(glm::ivec2, float) override { _picture.reset(); }

protected:
    void DoFillRect(const Engine::RectF& r, const Rgba&, float, Engine::BlendMode) override { Box(r, 0); }
    void DoStrokeRect(const Engine::RectF& r, const Rgba&, float thickness, float, Engine::BlendMode) override { Box(r, thickness / 2); }
    void DoFillCircle(glm::vec2 c, float radius, const Rgba&, Engine::BlendMode) override { Reach(c, radius); }
    void DoRing(glm::vec2 c, float radius, float, const Rgba&, Engine::BlendMode) override { Reach(c, radius); }
    void DoLine(glm::vec2 a, glm::vec2 b, float width, const Rgba&, Engine::LineCap, Engine::BlendMode) override {
        Reach(a, width / 2);
        Reach(b, width / 2);
    }
    void DoPolyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba>, Engine::BlendMode) override {
        for (std::size_t i = 0; i < points.size(); ++i) Reach(points[i], i < widths.size() ? widths[i] / 2 : 0);
    }
    void DoTrail(std::span<const glm::vec2> points, float startWidth, float endWidth, const Rgba&, const Rgba&,
                 Engine::BlendMode) override {
        for (const glm::vec2 p : points) Reach(p, std::max(startWidth, endWidth) / 2);
    }
    void DoFillPolygon(std::span<const glm::vec2> points, const Rgba&, Engine::BlendMode) override {
        for (const glm::vec2 p : points) Reach(p, 0);
    }
    void DoFillPolygonGradient(std::span<const glm::vec2> points, const Engine::LinearGradient&, Engine::BlendMode) override {
        for (const glm::vec2 p : points) Reach(p, 0);
    }
    void DoFillRectAmount(const Engine::RectF& r, const Rgba&, float, float, Engine::FillMethod, Engine::BlendMode) override { Box(r, 0); }
    void DoDrawTexture(Engine::TextureId, const Engine::RectF& r, const Rgba&, float, Engine::BlendMode) override { Box(r, 0); }
    void DoDrawText(std::string_view, float, const Engine::RectF& r, const Rgba&, Engine::HAlign, Engine::VAlign, bool,
                    Engine::BlendMode) override {
        Box(r, 0);
    }
    glm::vec2 DoMeasureText(std::string_view, float size, bool) override { return {size, size}; }

private:
    void Reach(glm::vec2 p, float around) {
        if (!_picture) return;
        const glm::vec2 size(*_picture);
        Overshoot = std::max({Overshoot, around - p.x, around - p.y, p.x + around - size.x, p.y + around - size.y});
    }
    void Box(const Engine::RectF& r, float around) {
        Reach({r.X, r.Y}, around);
        Reach({r.X + r.W, r.Y + r.H}, around);
    }

    Engine::DrawStats _stats;
    std::optional<glm::ivec2> _picture;
};

TEST(UnitArtStillTest, EveryStillPartStaysInsideItsPicture) {
    // Upright, a part's picture cuts off what reaches out along an axis; turned, what reaches out
    // in any direction. Breathing squashes the art a little and goes with either.
    const std::vector<Art> arts = EveryLook();
    for (const float turn : {0.0f, 30.0f, 45.0f, 90.0f})
        for (const float breath : {1.0f, 1.045f})
            for (const Art& art : arts) {
                PictureBounds bounds;
                Painter painter(bounds, {1024, 1024}, PixelsPerUnit, turn);
                painter.SetStretch({1.0f, breath});
                art.Draw(painter, 0.7f);
                EXPECT_LE(bounds.Overshoot, 0.0f) << fmt::format("{} turned {} degrees, stretched {}", art.Name, turn, breath);
            }
}

}  // namespace
