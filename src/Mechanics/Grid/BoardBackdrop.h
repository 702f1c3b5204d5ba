#pragma once
#include "Mechanics/FieldResizing/ResizableBase.h"

#include <glm/vec2.hpp>

namespace Engine {
class Painter;
class ShapeRenderer;
}  // namespace Engine

namespace Mechanics {

// What the board stands on: a meadow over the whole screen and a stone-edged dirt field under the
// cells with a lane down each row, sized with the board. Drawn by code, under everything.
class BoardBackdrop final : public ResizableBase {
public:
    glm::vec2 CellSize{1.0f, 1.0f};

    void Resize(glm::ivec2 gridSize) override;
    glm::ivec2 GridSize() const { return _gridSize; }

    // Puts one on the node (the board's, so that it sits under the cells' centre).
    static BoardBackdrop& AddTo(Engine::SceneNode& node, glm::ivec2 gridSize = {9, 5});

private:
    void Draw(const Engine::Painter& painter, glm::vec2 screenSize, float pixelsPerUnit) const;

    glm::ivec2 _gridSize{9, 5};
};

}  // namespace Mechanics
