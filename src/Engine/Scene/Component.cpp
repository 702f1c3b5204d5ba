#include "Engine/Scene/Component.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>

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
    const bool shouldBeEnabled = nodeActive && _enabled;
    if (shouldBeEnabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!shouldBeEnabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

void Component::PruneRoutines() {
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](auto& s) { return s->Done() || !s->Frame; }),
                    _routines.end());
}

RoutineHandle Component::StartRoutine(Task<> routine) {
    PruneRoutines();
    auto state = routine.State();
    if (!state) return {};
    routine.Forget();
    if (!state->Done()) _routines.push_back(state);
    return RoutineHandle{state};
}

static void StopState(const std::shared_ptr<detail::TaskStateBase>& state) {
    if (!state || state->Done() || !state->Frame) return;
    auto* promise = state->FramePromise;
    if (promise && promise->Suspended) {
        state->Frame.destroy();
    } else if (promise) {
        promise->StopRequested = true;  // running right now: it ends at its next wait
    }
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!handle.State) return;
    auto it = std::find(_routines.begin(), _routines.end(), handle.State);
    if (it == _routines.end()) return;
    auto state = *it;
    _routines.erase(it);
    StopState(state);
}

void Component::StopAllRoutines() {
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& s : routines) StopState(s);
}

}  // namespace Engine
