/*
 * Turns node activity and the component's own enabled flag into paired Awake, OnEnable and
 * OnDisable calls. SetEnabled and activation changes both end in HandleActivation, which compares
 * the wanted state with _enabledCalled, so repeated calls do nothing.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"

namespace Engine {

Component::~Component() { StopAllRoutines(); }

Scene& Component::GetScene() const { return _node->GetScene(); }

bool Component::IsActiveAndEnabled() const { return _enabled && !IsDestroyed() && _node && _node->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    HandleActivation(_node && _node->ActiveInHierarchy() && _node->GetScene()._activated);
}

void Component::HandleActivation(bool nodeActive) {
    if (IsDestroyed()) return;
    if (nodeActive && !_awoken) {
        _awoken = true;
        Awake();
    }
    // Evaluated after Awake, so a component that disables itself there gets no OnEnable.
    const bool shouldBeEnabled = nodeActive && _enabled;
    if (shouldBeEnabled && !_enabledCalled) {
        // Set before the hook: SetEnabled(false) inside OnEnable then finds it set and runs
        // OnDisable.
        _enabledCalled = true;
        OnEnable();
    } else if (!shouldBeEnabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.State) _tasks.Stop(*handle.State);
}

void Component::StopAllRoutines() { _tasks.Stop(); }

}  // namespace Engine
