/*
 * Scales the ground by the ratio of the board to the default grid, with rows going to z.
 */
#include "Mechanics/FieldResizing/EnvironmentResizer.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"

namespace Mechanics {

void EnvironmentResizer::Resize(glm::ivec2 gridSize) {
    if (DefaultGridSize.x <= 0 || DefaultGridSize.y <= 0) {
        Engine::Log::Warning("Default grid size must be greater than zero.");
        return;
    }
    const float x = static_cast<float>(gridSize.x) / static_cast<float>(DefaultGridSize.x);
    const float z = static_cast<float>(gridSize.y) / static_cast<float>(DefaultGridSize.y);
    // Computed from BaseScale, not the current scale, so repeated calls don't add up: 18x5 over
    // 9x5 gives x 2, z 1.
    Node().SetLocalScale({x * BaseScale.x, BaseScale.y, z * BaseScale.z});
}

}  // namespace Mechanics
