#pragma once
#include "Engine/Render/CachedDrawing.h"
#include "Mechanics/FieldResizing/ResizableBase.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
class Painter;
class ShapeRenderer;
}  // namespace Engine

namespace Mechanics {

// What the board stands on: a meadow over the whole screen and a stone-edged dirt field under the
// cells with a lane down each row, sized with the board. Drawn by code, under everything: painted
// once into a picture a little larger than the screen, which follows the board as the camera sways,
// and painted again only when the board, the scale or the screen changes (or the sway outruns the
// margin). The board's cells (the GridCells among the node's children) are drawn by it too, onto a
// copy of that picture, painted again when a cell changes its look or the sway has moved one more
// than CellTolerance pixels from where it was painted.
class BoardBackdrop final : public ResizableBase {
public:
    // Screen pixels the picture reaches past each edge of the screen.
    static constexpr float Margin = 64.0f;
    // How far a cell may stand from its true place on screen before the cells are painted again.
    static constexpr float CellTolerance = 1.0f;

    glm::vec2 CellSize{1.0f, 1.0f};

    void Resize(glm::ivec2 gridSize) override;
    glm::ivec2 GridSize() const { return _gridSize; }
    // How often the picture was painted (it is shown every frame).
    int PaintCount() const { return _picture.PaintCount(); }
    // How often the cells were painted onto it.
    int CellPaintCount() const { return _board.PaintCount(); }

    // Puts one on the node (the board's, so that it sits under the cells' centre).
    static BoardBackdrop& AddTo(Engine::SceneNode& node, glm::ivec2 gridSize = {9, 5});

private:
    // A cell as the picture shows it: where it stands from the board's centre (rounded to pixels)
    // and a digest of its look.
    struct CellPose {
        glm::vec2 FromCentre;
        std::uint64_t Look;
    };

    void Show(Engine::IRenderer& renderer, glm::vec2 boardCentre, float pixelsPerUnit);
    // The whole picture, the board's centre at boardCentre (pixels of what it draws into).
    void Paint(Engine::IRenderer& renderer, glm::vec2 size, glm::vec2 boardCentre, float pixelsPerUnit) const;
    // The cells' places and looks now, into _now; takes their drawing over from the world pass.
    void ReadCells(const Engine::Camera& camera, glm::vec2 centre);
    // Whether the painted cells differ from _now by more than the tolerance.
    bool CellsChanged() const;

    glm::ivec2 _gridSize{9, 5};
    Engine::CachedDrawing _picture;
    // _picture with the cells on it.
    Engine::CachedDrawing _board;
    // Where the board's centre was on screen when the picture was painted.
    glm::vec2 _anchor{0.0f, 0.0f};
    std::uint64_t _anchorVersion = 0;
    std::vector<const Engine::ShapeRenderer*> _cells;
    std::vector<CellPose> _now, _painted;
    std::uint64_t _cellsVersion = 0;
};

}  // namespace Mechanics
