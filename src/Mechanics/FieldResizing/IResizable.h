#pragma once
#include <glm/vec2.hpp>

namespace Mechanics {

// Something that fits itself to the board's size (columns, rows).
class IResizable {
public:
    virtual ~IResizable() = default;
    virtual void Resize(glm::ivec2 gridSize) = 0;
};

}  // namespace Mechanics
