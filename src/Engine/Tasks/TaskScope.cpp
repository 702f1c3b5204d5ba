#include "Engine/Tasks/TaskScope.h"

#include "Engine/Runtime/Runtime.h"

#include <vector>

namespace Engine {
namespace {

// The scope of the task frame running now; empty between frames.
TaskScope*& RunningScope() {
    static TaskScope* scope = nullptr;
    return scope;
}

// Innermost saved scope, so a scope that goes away is never restored.
TaskScope::Use*& InnermostUse() {
    static TaskScope::Use* use = nullptr;
    return use;
}

}  // namespace

TaskScope::Use::Use() : _previous(RunningScope()), _outer(InnermostUse()) { InnermostUse() = this; }

// The delegated constructor saves the running scope first; only then is it replaced.
TaskScope::Use::Use(TaskScope& scope) : Use() { RunningScope() = &scope; }

// Uses must end in reverse order of creation, since each one puts back what it saw at its start.
TaskScope::Use::~Use() {
    RunningScope() = _previous;
    InnermostUse() = _outer;
}

// After the frames are stopped, each remaining pointer to this scope is cleared: the running one
// and those saved in live Use objects, which would otherwise restore a destroyed scope.
TaskScope::~TaskScope() {
    Stop();
    if (RunningScope() == this) RunningScope() = nullptr;
    for (Use* use = InnermostUse(); use; use = use->_outer)
        if (use->_previous == this) use->_previous = nullptr;
}

TaskScope* TaskScope::Current() {
    if (TaskScope* scope = RunningScope()) return scope;
    return Runtime::HasCurrent() ? &Runtime::Current().DefaultTaskScope() : nullptr;
}

// Inserts at the head, so Stop reaches the newest frame first. The promise must not be in a list
// already; Adopt unlinks it before calling this.
void TaskScope::Link(detail::PromiseBase& promise) {
    promise.Scope = this;
    promise.ScopePrev = nullptr;
    promise.ScopeNext = _head;
    if (_head) _head->ScopePrev = &promise;
    _head = &promise;
    ++_count;
}

void TaskScope::Unlink(detail::PromiseBase& promise) {
    if (promise.ScopePrev)
        promise.ScopePrev->ScopeNext = promise.ScopeNext;
    else
        _head = promise.ScopeNext;
    if (promise.ScopeNext) promise.ScopeNext->ScopePrev = promise.ScopePrev;
    promise.Scope = nullptr;
    promise.ScopePrev = promise.ScopeNext = nullptr;
    --_count;
}

// FramePromise is null for a finished task or one completed by hand, so there is nothing to move.
void TaskScope::Adopt(detail::TaskStateBase& state) {
    detail::PromiseBase* promise = state.FramePromise;
    if (!promise || promise->Scope == this) return;
    if (promise->Scope) promise->Scope->Unlink(*promise);
    Link(*promise);
}

bool TaskScope::Contains(const detail::TaskStateBase& state) const { return state.FramePromise && state.FramePromise->Scope == this; }

void TaskScope::Stop(detail::TaskStateBase& state) {
    if (!Contains(state)) return;
    detail::PromiseBase& promise = *state.FramePromise;
    Unlink(promise);
    detail::StopFrame(promise);
}

void TaskScope::Stop() {
    // Always the head again: stopping one frame may end others of this scope.
    while (_head) {
        detail::PromiseBase& promise = *_head;
        // Unlinking comes first because StopFrame only marks a running frame, which would
        // otherwise remain the head and keep this loop going forever.
        Unlink(promise);
        detail::StopFrame(promise);
    }
    detail::DestroyEndedFrames();
}

namespace detail {

void JoinCurrentScope(PromiseBase& promise) {
    if (TaskScope* scope = TaskScope::Current()) scope->Link(promise);
}

void LeaveScope(PromiseBase& promise) {
    if (promise.Scope) promise.Scope->Unlink(promise);
}

void EnterFrameScope(PromiseBase* promise) { RunningScope() = promise ? promise->Scope : nullptr; }

namespace {

struct ResumeLoop {
    struct Step {
        std::coroutine_handle<> Handle;
        bool Destroy;
    };
    // What the frames hand on after the first one: empty (no heap) for a plain wake-up.
    std::vector<Step> Steps;
    ResumeLoop* Outer;
};

ResumeLoop*& InnermostLoop() {
    static ResumeLoop* loop = nullptr;
    return loop;
}

// Frames that ended at a wait while no resume loop ran (stopped in their first step).
std::vector<std::coroutine_handle<>>& EndedOutsideLoops() {
    static std::vector<std::coroutine_handle<>> frames;
    return frames;
}

}  // namespace

void DestroyEndedFrames() {
    auto& frames = EndedOutsideLoops();
    while (!frames.empty()) {
        auto h = frames.back();
        // Taken off the list before destroy, because destructors in the frame may call back into
        // this function.
        frames.pop_back();
        h.destroy();
    }
}

void ResumeFrame(std::coroutine_handle<> handle) {
    TaskScope::Use keep;
    ResumeLoop loop{{}, InnermostLoop()};
    InnermostLoop() = &loop;
    handle.resume();
    for (std::size_t i = 0; i < loop.Steps.size(); ++i) {
        const ResumeLoop::Step step = loop.Steps[i];
        if (step.Destroy)
            step.Handle.destroy();
        else
            step.Handle.resume();
    }
    InnermostLoop() = loop.Outer;
    if (!loop.Outer) DestroyEndedFrames();
}

std::coroutine_handle<> ContinueWith(std::coroutine_handle<> next) {
    if (ResumeLoop* loop = InnermostLoop()) {
        loop->Steps.push_back({next, false});
        return std::noop_coroutine();
    }
    return next;
}

std::coroutine_handle<> EndAtWait(std::coroutine_handle<> frame) {
    if (ResumeLoop* loop = InnermostLoop())
        loop->Steps.push_back({frame, true});
    else
        EndedOutsideLoops().push_back(frame);
    return std::noop_coroutine();
}

void StopFrame(PromiseBase& promise) {
    // The frame and the steps it awaits alone, outermost first: destroying them in this order
    // never recurses down a long chain.
    std::vector<std::shared_ptr<TaskStateBase>> chain;
    // If A awaits B and B awaits C, each as sole waiter, the chain is A, B, C. A second waiter on
    // B ends it at A, and B runs on.
    for (PromiseBase* p = &promise; p;) {
        p->StopRequested = true;
        // Holding the states keeps them readable below after their frames are gone.
        chain.push_back(p->OwnState->shared_from_this());
        TaskStateBase* awaited = p->Suspended ? p->Awaiting : nullptr;
        p = awaited && awaited->WaiterCount() == 1 ? awaited->FramePromise : nullptr;
    }
    for (auto& state : chain) {
        // Read again, since destroying an earlier frame may have ended this one, which sets
        // FramePromise to null.
        PromiseBase* p = state->FramePromise;
        if (p && p->Suspended) state->Frame.destroy();
        // A running one ends at its next wait.
    }
}

}  // namespace detail
}  // namespace Engine
