#pragma once
#include "Mechanics/FieldResizing/ResizableBase.h"

#include <glm/vec3.hpp>

namespace Mechanics {

// Stretches its node (the ground under the board) along x and z in step with the board.
class EnvironmentResizer : public ResizableBase {
public:
    glm::ivec2 DefaultGridSize{9, 5};
    glm::vec3 BaseScale{1.0f, 1.0f, 1.0f};

    void Resize(glm::ivec2 gridSize) override;
};

}  // namespace Mechanics
