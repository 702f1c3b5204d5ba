/*
 * Scales the camera's orthographic size by how far the board has outgrown the default grid. The
 * camera is looked up in Awake and cached.
 */
#include "Mechanics/FieldResizing/CameraResizer.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>

namespace Mechanics {

void CameraResizer::Awake() { _camera = Engine::Ref<Engine::Camera>(Node().GetComponent<Engine::Camera>()); }

void CameraResizer::Resize(glm::ivec2 gridSize) {
    if (DefaultGridSize.x <= 0 || DefaultGridSize.y <= 0) {
        Engine::Log::Warning("Default grid size must be greater than zero.");
        return;
    }
    // Looks again in case Resize comes before Awake or the camera was added later.
    if (!_camera) _camera = Engine::Ref<Engine::Camera>(Node().GetComponent<Engine::Camera>());
    if (!_camera) {
        Engine::Log::Warning("[CameraResizer] No camera on {0}", Node().Name());
        return;
    }
    const float byRows = static_cast<float>(gridSize.y) / static_cast<float>(DefaultGridSize.y);
    const float byColumns = static_cast<float>(gridSize.x) / static_cast<float>(DefaultGridSize.x);
    // The larger ratio wins so both directions fit: with defaults 9x5 and 5, a 12x10 board gives
    // max(2, 1.33) and a size of 10.
    _camera->SetOrthographicSize(DefaultOrthographicSize * std::max(byRows, byColumns));
}

}  // namespace Mechanics
