#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

// A small turn counter that floats over a unit: each frame it moves to the screen point of its
// target as the main camera sees it. Placed on the HUD canvas by the turn effects.
class TurnsViewBase : public Engine::Component {
public:
    virtual void Init(int initialTurns, Engine::SceneNode* followTarget);
    virtual void UpdateTurnsLeft(int turns) = 0;

    Engine::SceneNode* FollowTarget() const { return _followTarget.Get(); }
    // Screen pixels of one world unit across the screen where the target stands (0 before a
    // camera saw it): counters size themselves by it to stay within their unit.
    float PixelsPerWorldUnit() const { return _pixelsPerUnit; }

protected:
    void Update() override { Follow(); }
    // Moves onto the target; without a target (or camera) it stays where it is.
    void Follow();

    Engine::Ref<Engine::SceneNode> _followTarget;
    // Found once: looking the main camera up scans the scene, and counters follow every frame.
    Engine::Ref<Engine::Camera> _camera;
    float _pixelsPerUnit = 0.0f;
};

}  // namespace Infrastructure
