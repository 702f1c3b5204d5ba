#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskScope.h"

#include <functional>
#include <vector>

namespace Engine {

class Container;
class SceneNode;
class Scene;

// Handle of a timed routine started on a component.
struct RoutineHandle {
    std::shared_ptr<detail::TaskStateBase> State;
    bool Valid() const { return State != nullptr; }
};

// A behaviour attached to a scene node. Hooks, in lifetime order:
//   InjectDependencies (when the node is injected), Awake (first activation), OnEnable,
//   Start (before the first Update), Update / LateUpdate / FixedUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    SceneNode& Node() const { return *_node; }
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Called by the container when the node is injected (scene start, templates, pools).
    virtual void InjectDependencies(Container& container) {}

    // Timed routines run on this component and stop when it is destroyed, at their next wait,
    // with the steps they await. The routine's first step runs inside the call; tasks it starts
    // later join this component's scope too.
    // Pass the task of a coroutine whose captures outlive it (a member function, or a named lambda).
    template <class T>
    RoutineHandle StartRoutine(const Task<T>& routine) {
        std::shared_ptr<detail::TaskStateBase> state = routine.State();
        if (!state) return {};
        routine.Forget();
        _tasks.Adopt(*state);
        return RoutineHandle{std::move(state)};
    }
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // The scope of this component's tasks.
    TaskScope& Tasks() { return _tasks; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneNode;
    friend class Scene;
    friend void Destroy(Component&);

    void HandleActivation(bool nowActive);

    SceneNode* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    TaskScope _tasks;
};

}  // namespace Engine
