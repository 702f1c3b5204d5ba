#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Object.h"

namespace Infrastructure {

class CameraSwayer;

// Shakes the main camera on demand and stops its sway when the camera goes away. It learns of
// cameras assigned after it was made.
class CameraController final {
public:
    CameraController();

    // Shakes the camera's local position, then puts it back where it was when the shake began.
    void DoShake(float duration, float strength);

private:
    Engine::Ref<CameraSwayer> _swayer;
    Engine::ScopedConnection _assigned, _unassigned;
};

}  // namespace Infrastructure
