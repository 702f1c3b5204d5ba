#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/FieldResizing/ResizableBase.h"

namespace Mechanics {

// Widens the orthographic view of the camera on its node in step with the board.
class CameraResizer : public ResizableBase {
public:
    glm::ivec2 DefaultGridSize{9, 5};
    float DefaultOrthographicSize = 5.0f;

    void Resize(glm::ivec2 gridSize) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Mechanics
