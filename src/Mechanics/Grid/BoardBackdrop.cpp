/*
 * Draws the board's ground and its cells through two nested cached pictures. Each frame the custom
 * draw calls Show, which decides whether the screen anchor still holds, builds a key from all that
 * shapes the ground, reads the cells' poses and then draws the outer picture. The outer picture's
 * painter draws the inner ground picture first and the cells over it, so a changed cell does not
 * force the meadow to be painted again. Version counters feed the keys, and raising one is what
 * triggers a repaint.
 */
#include "Mechanics/Grid/BoardBackdrop.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Render/Painter.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/Grid/GridCell.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace Mechanics {

namespace {

using Engine::Rgba;
using glm::vec2;

// A fixed scatter: the same meadow every frame and every run.
float Hash(int i, int salt) {
    // Unsigned arithmetic wraps on overflow by definition, so the scrambling gives the same result
    // everywhere. The salt gives one index several unrelated values, such as x, y and size.
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits divided by 65535 give 0 to 1, both ends included.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * 1099511628211ull; }
std::uint64_t Mix(std::uint64_t hash, float value) { return Mix(hash, std::uint64_t(std::bit_cast<std::uint32_t>(value))); }
std::uint64_t Mix(std::uint64_t hash, const Rgba& c) { return Mix(Mix(Mix(Mix(hash, c.R), c.G), c.B), c.A); }

// Everything but the place that decides how a cell's shape looks (cells draw nothing of their own).
std::uint64_t LookOf(const Engine::ShapeRenderer& shape) {
    // The shape's address goes in too, so replacing a cell by an identical one, or reordering the
    // children, counts as a change.
    std::uint64_t h = Mix(14695981039346656037ull, std::uint64_t(reinterpret_cast<std::uintptr_t>(&shape)));
    h = Mix(h, std::uint64_t(shape.Shape));
    for (const float v :
         {shape.Size.x, shape.Size.y, shape.CornerRadius, shape.RingThickness, shape.OutlineWidth, shape.Flash, shape.LabelSize})
        h = Mix(h, v);
    const glm::vec3 scale = shape.Node().LossyScale();
    h = Mix(Mix(h, scale.x), scale.z);
    for (const Rgba& colour : {shape.Colour, shape.Outline, shape.FlashColour, shape.LabelColour}) h = Mix(h, colour);
    return Mix(Mix(h, std::uint64_t(std::hash<std::string>{}(shape.Label))), std::uint64_t(shape.LabelBold));
}

}  // namespace

BoardBackdrop& BoardBackdrop::AddTo(Engine::SceneNode& node, glm::ivec2 gridSize) {
    auto& shape = node.AddComponent<Engine::ShapeRenderer>();
    // The shape has no form of its own; it serves to get CustomDraw called at its depth.
    shape.Shape = Engine::ShapeKind::None;
    shape.Depth = -10;
    auto& backdrop = node.AddComponent<BoardBackdrop>();
    const Engine::Ref<BoardBackdrop> self(backdrop);
    // The closure holds a reference rather than a bare pointer, so it can tell when the backdrop
    // is gone.
    shape.CustomDraw = [self](const Engine::WorldDrawContext& context) {
        if (BoardBackdrop* b = self.Get()) b->Show(context.Renderer, context.Centre, context.PixelsPerUnit);
    };
    backdrop.Resize(gridSize);
    return backdrop;
}

// Storing is enough: the size is part of the key in Show, so the next frame repaints.
void BoardBackdrop::Resize(glm::ivec2 gridSize) { _gridSize = gridSize; }

void BoardBackdrop::Show(Engine::IRenderer& renderer, vec2 boardCentre, float ppu) {
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(ppu > 0) || !std::isfinite(boardCentre.x) || !std::isfinite(boardCentre.y)) return;
    // Whole pixels: a picture shown between pixels would blur.
    const vec2 centre = glm::round(boardCentre);
    // With the anchor at x = 960 and a margin of 64, a centre at 1024 keeps the picture and 1025
    // moves the anchor. The anchor must stay put in between, or every sway would repaint.
    if (_picture.PaintCount() == 0 || std::abs(centre.x - _anchor.x) > Margin || std::abs(centre.y - _anchor.y) > Margin) {
        _anchor = centre;
        ++_anchorVersion;
    }
    const glm::ivec2 screen = renderer.OutputSize();
    // A 1920x1080 screen gets a 2048x1208 picture.
    const glm::ivec2 size = screen + glm::ivec2(2 * static_cast<int>(Margin));
    // Everything the picture depends on besides its size.
    std::uint64_t key = _anchorVersion;
    for (const std::uint64_t part :
         {std::uint64_t(std::bit_cast<std::uint32_t>(ppu)), std::uint64_t(std::bit_cast<std::uint32_t>(CellSize.x)),
          std::uint64_t(std::bit_cast<std::uint32_t>(CellSize.y)), std::uint64_t(static_cast<std::uint32_t>(_gridSize.x)),
          std::uint64_t(static_cast<std::uint32_t>(_gridSize.y))})
        key = Mix(key, part);
    const vec2 anchorInPicture = _anchor + vec2(Margin);

    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera) {
        ReadCells(*camera, centre);
    } else {
        // Without a camera the cells have no screen place, so the ground is drawn alone.
        _cells.clear();
        _now.clear();
    }
    if (CellsChanged()) ++_cellsVersion;
    const int paintedBefore = _board.PaintCount();
    // The painters capture two pointers, so that showing the kept picture allocates nothing.
    const struct {
        glm::ivec2 Size;
        std::uint64_t Key;
        vec2 AnchorInPicture;
        vec2 Centre;
        float Ppu;
        const Engine::Camera* Camera;
    } with{size, key, anchorInPicture, centre, ppu, camera};
    _board.Draw(
        renderer, size, Mix(key, _cellsVersion),
        [this, &with](Engine::IRenderer& r, vec2 origin) {
            _picture.Draw(
                r, with.Size, with.Key,
                [this, &with](Engine::IRenderer& into, vec2 at) { Paint(into, vec2(with.Size), at + with.AnchorInPicture, with.Ppu); },
                origin, Engine::BlendMode::Opaque);
            // Each cell where it stands now, relative to the board's centre.
            const vec2 shift = origin + with.AnchorInPicture - with.Centre;
            // The shift moves a cell from screen to picture coordinates. The camera is
            // dereferenced here without a check because _cells is empty when there is none.
            for (const Engine::ShapeRenderer* cell : _cells) cell->Draw(r, *with.Camera, shift);
        },
        centre - anchorInPicture, Engine::BlendMode::Opaque);
    // Poses are recorded only on a real repaint, so slow drift adds up against what is on the
    // picture: at 0.4 pixels a frame the offsets are 0.4, 0.8 and 1.2, and the third repaints.
    if (_board.PaintCount() != paintedBefore) _painted = _now;
}

void BoardBackdrop::ReadCells(const Engine::Camera& camera, vec2 centre) {
    _cells.clear();
    _now.clear();
    for (const auto& child : Node().Children()) {
        if (child->IsDestroyed() || !child->ActiveInHierarchy()) continue;
        const GridCell* cell = child->GetComponent<GridCell>();
        Engine::ShapeRenderer* visual = cell ? cell->Visual.Get() : nullptr;
        if (!visual) continue;
        // Set before the enabled check, so a visual that is off now is already out of the world
        // pass when it is switched on.
        visual->InWorldPass = false;
        if (!visual->IsActiveAndEnabled()) continue;
        // _cells and _now are filled together, and the raw pointers are gathered afresh before
        // each draw.
        _cells.push_back(visual);
        _now.push_back({visual->ScreenCentre(camera) - centre, LookOf(*visual)});
    }
}

bool BoardBackdrop::CellsChanged() const {
    if (_now.size() != _painted.size()) return true;
    for (std::size_t i = 0; i < _now.size(); ++i) {
        if (_now[i].Look != _painted[i].Look) return true;
        const vec2 off = glm::abs(_now[i].FromCentre - _painted[i].FromCentre);
        if (off.x > CellTolerance || off.y > CellTolerance) return true;
    }
    return false;
}

void BoardBackdrop::Paint(Engine::IRenderer& r, vec2 pictureSize, vec2 boardCentre, float ppu) const {
    const Engine::Painter p(r, boardCentre, ppu);
    // The picture's corner: the board's centre less where it sits in the picture.
    const vec2 corner = boardCentre - (_anchor + vec2(Margin));
    const vec2 screenSize = pictureSize;
    // The meadow, lighter towards the player's side.
    const std::vector<vec2> screen{corner, corner + vec2(screenSize.x, 0), corner + screenSize, corner + vec2(0, screenSize.y)};
    r.FillPolygon(screen, Engine::LinearGradient{corner, corner + vec2(0, screenSize.y), Rgba::FromHex(0x2F7D4A), Rgba::FromHex(0x7CC05A)});
    for (int i = 0; i < 90; ++i) {
        const vec2 at = corner + vec2{Hash(i, 1) * screenSize.x, Hash(i, 2) * screenSize.y};
        const float size = (0.06f + 0.06f * Hash(i, 3)) * ppu;
        // About four in five of the 90 spots become tufts, the rest flowers.
        if (Hash(i, 4) < 0.8f) {
            // A tuft of grass.
            const Rgba blade = Rgba::FromHex(0x2C6B3C, 0.55f);
            r.Line(at, at + vec2(-size * 0.5f, -size * 1.4f), size * 0.35f, blade);
            r.Line(at, at + vec2(0, -size * 1.8f), size * 0.35f, blade);
            r.Line(at, at + vec2(size * 0.5f, -size * 1.4f), size * 0.35f, blade);
        } else {
            // A flower.
            static constexpr std::uint32_t petals[] = {0xFFF3A6, 0xFFB3C7, 0xFFFFFF, 0xC9B8FF};
            const Rgba petal = Rgba::FromHex(petals[i % 4], 0.9f);
            for (int k = 0; k < 5; ++k) {
                // 1.2566 radians is a fifth of a turn, which spaces the five petals evenly.
                const float a = static_cast<float>(k) * 1.2566f;
                r.FillCircle(at + vec2(std::sin(a), std::cos(a)) * size * 0.6f, size * 0.45f, petal);
            }
            r.FillCircle(at, size * 0.35f, Rgba::FromHex(0xF2A33A));
        }
    }

    // The field under the cells: rows run across the screen, columns up it.
    const vec2 field{CellSize.y * static_cast<float>(_gridSize.y), CellSize.x * static_cast<float>(_gridSize.x)};
    const float rim = 0.28f;
    const Rgba ink = Rgba::FromHex(0x1B1F2E);
    // Layers go from the outside in, each covering the middle of the one before: shadow, ink edge,
    // rim, stones, then the dirt.
    p.RoundedRect({0.06f, -0.12f}, field + vec2(2 * rim + 0.1f), rim + 0.05f, Rgba::FromHex(0x000000, 0.25f));
    p.RoundedRect({0, 0}, field + vec2(2 * rim + 0.08f), rim + 0.04f, ink);
    p.RoundedRect({0, 0}, field + vec2(2 * rim), rim, Engine::Fill(Rgba::FromHex(0xC9C1B4), Rgba::FromHex(0x8E867B)));
    // Stones along the rim.
    const int across = static_cast<int>(field.x / 0.5f), up = static_cast<int>(field.y / 0.5f);
    auto stone = [&](vec2 c, int i) {
        const float w = 0.16f + 0.05f * Hash(i, 7);
        p.Ellipse(c, {w, 0.1f}, Engine::Fill(Rgba::FromHex(0xDAD3C7), Rgba::FromHex(0xA39B8F)));
    };
    for (int i = 0; i <= across; ++i) {
        const float x = -field.x / 2 + field.x * static_cast<float>(i) / static_cast<float>(std::max(across, 1));
        stone({x, field.y / 2 + rim * 0.5f}, i);
        // The index offsets 50, 100 and 150 give the four sides different stone widths.
        stone({x, -field.y / 2 - rim * 0.5f}, i + 50);
    }
    for (int i = 0; i <= up; ++i) {
        const float y = -field.y / 2 + field.y * static_cast<float>(i) / static_cast<float>(std::max(up, 1));
        stone({field.x / 2 + rim * 0.5f, y}, i + 100);
        stone({-field.x / 2 - rim * 0.5f, y}, i + 150);
    }
    p.RoundedRect({0, 0}, field + vec2(0.06f), 0.12f, ink.WithAlpha(0.7f));
    p.RoundedRect({0, 0}, field, 0.1f, Engine::Fill(Rgba::FromHex(0x8C6A45), Rgba::FromHex(0xA98356)));
    // One lane per row, where that row's enemies walk.
    for (int row = 0; row < _gridSize.y; ++row) {
        // Lane centres for 5 unit rows run from -2 to 2; the 0.8 width leaves a gap of 0.2 between
        // neighbours.
        const float x = -field.x / 2 + CellSize.y * (static_cast<float>(row) + 0.5f);
        p.RoundedRect({x, 0}, {CellSize.y * 0.8f, field.y - 0.1f}, 0.3f, Rgba::FromHex(0x6E4F30, 0.35f));
    }
}

}  // namespace Mechanics
