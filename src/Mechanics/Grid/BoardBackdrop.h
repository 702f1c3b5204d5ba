#pragma once
#include "Engine/Render/CachedDrawing.h"
#include "Mechanics/FieldResizing/ResizableBase.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {
class Painter;
class ShapeRenderer;
}  // namespace Engine

namespace Mechanics {

// What the board stands on: a meadow over the whole screen and a stone-edged dirt field under the
// cells with a lane down each row, sized with the board. Drawn by code, under everything: painted
// once into a picture a little larger than the screen, which follows the board as the camera sways,
// and painted again only when the board, the scale or the screen changes (or the sway outruns the
// margin).
class BoardBackdrop final : public ResizableBase {
public:
    // Screen pixels the picture reaches past each edge of the screen.
    static constexpr float Margin = 64.0f;

    glm::vec2 CellSize{1.0f, 1.0f};

    void Resize(glm::ivec2 gridSize) override;
    glm::ivec2 GridSize() const { return _gridSize; }
    // How often the picture was painted (it is shown every frame).
    int PaintCount() const { return _picture.PaintCount(); }

    // Puts one on the node (the board's, so that it sits under the cells' centre).
    static BoardBackdrop& AddTo(Engine::SceneNode& node, glm::ivec2 gridSize = {9, 5});

private:
    void Show(Engine::IRenderer& renderer, glm::vec2 boardCentre, float pixelsPerUnit);
    // The whole picture, the board's centre at boardCentre (pixels of what it draws into).
    void Paint(Engine::IRenderer& renderer, glm::vec2 size, glm::vec2 boardCentre, float pixelsPerUnit) const;

    glm::ivec2 _gridSize{9, 5};
    Engine::CachedDrawing _picture;
    // Where the board's centre was on screen when the picture was painted.
    glm::vec2 _anchor{0.0f, 0.0f};
    std::uint64_t _anchorVersion = 0;
};

}  // namespace Mechanics
