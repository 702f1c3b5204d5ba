#pragma once
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <memory>

namespace Engine {

// The owner of a set of running tasks: a scene, a component, a level run. A task joins the scope
// that is current when it starts: the scope of the task frame that is running at that moment, or
// else the active scene's (the runtime's own when there is none). Stopping a scope destroys its
// parked frames at once, and ends a frame that is running at its next wait; the steps a frame
// awaits alone stop with it. A scope stops when it is destroyed.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Moves a started task (its own frame) into this scope.
    template <class T>
    void Adopt(const Task<T>& task) {
        if (task.State()) Adopt(*task.State());
    }
    void Adopt(detail::TaskStateBase& state);

    // Stops one task of this scope (nothing when it is not in this scope).
    template <class T>
    void Stop(const Task<T>& task) {
        if (task.State()) Stop(*task.State());
    }
    void Stop(detail::TaskStateBase& state);
    void Stop();

    bool Contains(const detail::TaskStateBase& state) const;
    // Frames in the scope, for diagnostics and tests.
    std::size_t Count() const { return _count; }

    // The scope new tasks join now (nullptr without a runtime, when no task frame is running).
    static TaskScope* Current();

    // Tasks started while this lives join the given scope.
    class Use {
    public:
        explicit Use(TaskScope& scope);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        friend class TaskScope;
        friend void detail::ResumeFrame(std::coroutine_handle<>);
        Use();  // keeps the current scope and restores it, changing nothing
        TaskScope* _previous;
        Use* _outer;
    };

private:
    friend void detail::JoinCurrentScope(detail::PromiseBase&);
    friend void detail::LeaveScope(detail::PromiseBase&);
    void Link(detail::PromiseBase& promise);
    void Unlink(detail::PromiseBase& promise);

    detail::PromiseBase* _head = nullptr;
    std::size_t _count = 0;
};

}  // namespace Engine
