#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Thrown into a task whose wait was cancelled.
class OperationCanceledError : public std::runtime_error {
public:
    OperationCanceledError() : std::runtime_error("The operation was canceled") {}
};

class TaskScope;

namespace detail {

class TaskStateBase;

// What every task coroutine frame knows about itself, independent of the result type.
struct PromiseBase {
    std::coroutine_handle<> Handle;
    TaskStateBase* OwnState = nullptr;
    bool Suspended = false;      // parked at an await, so it can be destroyed safely
    bool StopRequested = false;  // destroy at the next await (stopped while running)
    // The task this frame is parked on, so stopping the frame can stop that step too.
    TaskStateBase* Awaiting = nullptr;
    // The scope the frame belongs to, and its neighbours in that scope's list.
    TaskScope* Scope = nullptr;
    PromiseBase* ScopePrev = nullptr;
    PromiseBase* ScopeNext = nullptr;
};

// Joins the current scope (set by get_return_object) and leaves it (frame end).
void JoinCurrentScope(PromiseBase& promise);
void LeaveScope(PromiseBase& promise);
// The frame parked here goes on in its own scope: tasks it starts join that scope.
void EnterFrameScope(PromiseBase* promise);
// Ends a frame: destroyed now when parked, else at its next wait. The steps it awaits alone go too.
void StopFrame(PromiseBase& promise);
// Resumes a parked frame and restores the current scope afterwards. Every resumption of a task
// frame goes through here: it loops over what the frame hands on (a waiter to continue, a
// frame to destroy) once the frame's await_suspend has returned.
void ResumeFrame(std::coroutine_handle<> handle);
// A frame that must end at the wait it reached: destroyed once its await_suspend has returned.
std::coroutine_handle<> EndAtWait(std::coroutine_handle<> frame);
// Continues next in place of the frame that is suspending (returned from its await_suspend).
// A resume loop takes it over, because GCC with AddressSanitizer never turns symmetric transfer
// into a tail call, and a chain of awaits would grow the stack.
std::coroutine_handle<> ContinueWith(std::coroutine_handle<> next);
// Destroys the frames that were stopped in their first step and have reached a wait.
void DestroyEndedFrames();

// Shared state of a task: result, error and who waits for it. Producers (a running coroutine or a
// completion source) complete it; awaiters park their coroutine handles here.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    virtual ~TaskStateBase();

    bool Done() const { return _done; }
    bool Faulted() const { return _error != nullptr; }
    std::exception_ptr Error() const { return _error; }

    void AddWaiter(std::coroutine_handle<> h, PromiseBase* promise) { _waiters.push_back({h, promise}); }
    void RemoveWaiter(std::coroutine_handle<> h);
    std::size_t WaiterCount() const { return _waiters.size(); }

    // Marks the state done and resumes every waiter, in the order they started waiting.
    void FinishAndResume();
    // The frame producing this state reached its end. True when nobody waits, so the frame ends
    // on its own; else Handover gives the waiter to continue in its place.
    bool CompleteFrame();
    std::coroutine_handle<> Handover(std::coroutine_handle<> finished) noexcept;
    // The waiter that took over destroys the finished frame once it runs.
    void ReleaseFinishedFrame();
    // The producer went away without finishing: the waiters can never resume, so release them.
    void Abandon();

    void SetError(std::exception_ptr e) { _error = std::move(e); }
    void MarkObserved() { _observed = true; }
    void Forget();

    // The running frame of the coroutine that produces this state (empty once finished).
    std::coroutine_handle<> Frame;
    PromiseBase* FramePromise = nullptr;

private:
    struct Waiter {
        std::coroutine_handle<> Handle;
        PromiseBase* Promise;
    };
    void ReportIfUnobserved();
    bool PopWaiter(Waiter& out);

    bool _done = false;
    bool _observed = false;
    bool _forgotten = false;
    bool _reported = false;
    std::exception_ptr _error;
    std::vector<Waiter> _waiters;
    std::coroutine_handle<> _finished;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    void SetValue(U&& v) {
        _value.emplace(std::forward<U>(v));
    }
    T& Value() {
        MarkObserved();
        if (Error()) std::rethrow_exception(Error());
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    void Value() {
        MarkObserved();
        if (Error()) std::rethrow_exception(Error());
    }
};

// Awaits a task state. Registers in await_suspend, unregisters if destroyed while parked.
template <class T>
class StateAwaiter {
public:
    explicit StateAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    StateAwaiter(const StateAwaiter&) = delete;
    StateAwaiter(StateAwaiter&& o) noexcept : _state(std::move(o._state)), _handle(std::exchange(o._handle, {})), _promise(o._promise) {}
    ~StateAwaiter() {
        if (_handle && _state) _state->RemoveWaiter(_handle);
    }

    bool await_ready() const noexcept { return _state->Done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<PromiseBase, P>) {
            if (h.promise().StopRequested) return EndAtWait(h);
            _promise = &h.promise();
            _promise->Suspended = true;
            _promise->Awaiting = _state.get();
        }
        _handle = h;
        _state->AddWaiter(h, _promise);
        return std::noop_coroutine();
    }
    decltype(auto) await_resume() {
        _handle = {};
        _state->ReleaseFinishedFrame();
        if (_promise) {
            _promise->Suspended = false;
            _promise->Awaiting = nullptr;
            EnterFrameScope(_promise);
        }
        return _state->Value();
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    std::coroutine_handle<> _handle;
    PromiseBase* _promise = nullptr;
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct PromiseCommon : PromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();

    PromiseCommon() = default;
    ~PromiseCommon() {
        LeaveScope(*this);
        State->Frame = {};
        State->FramePromise = nullptr;
        if (!State->Done()) State->Abandon();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    // The waiter continues in place of the finished frame (symmetric transfer), so a long chain
    // of awaits does not grow the stack; the waiter then frees the finished frame.
    struct FinalAwaiter {
        TaskStateBase* State;
        bool await_ready() noexcept { return State->CompleteFrame(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> h) noexcept { return State->Handover(h); }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept {
        LeaveScope(*this);
        return {State.get()};
    }

    void unhandled_exception() { State->SetError(std::current_exception()); }

protected:
    void Bind(std::coroutine_handle<> h) {
        Handle = h;
        OwnState = State.get();
        State->Frame = h;
        State->FramePromise = this;
        JoinCurrentScope(*this);
    }
};

template <class T>
struct Promise : PromiseCommon<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->State->SetValue(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

// An awaitable task. It starts at once and runs up to its first suspension inside the call that
// made it. Awaiting a finished task continues without suspending; errors propagate through co_await.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    bool Valid() const { return _state != nullptr; }
    bool IsCompleted() const { return !_state || _state->Done(); }
    bool IsFaulted() const { return _state && _state->Faulted(); }
    // The result of a finished task (rethrows its error).
    decltype(auto) Result() const { return _state->Value(); }

    // Started for its effect: an error is logged instead of lost.
    void Forget() const {
        if (_state) _state->Forget();
    }

    detail::StateAwaiter<T> operator co_await() const {
        if (!_state) return detail::StateAwaiter<T>(Completed());
        return detail::StateAwaiter<T>(_state);
    }

    const std::shared_ptr<detail::TaskState<T>>& State() const { return _state; }

    template <class U>
    requires(!std::is_void_v<T>) static Task FromResult(U&& value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->SetValue(std::forward<U>(value));
        s->FinishAndResume();
        return Task(std::move(s));
    }

private:
    static std::shared_ptr<detail::TaskState<T>> Completed() {
        auto s = std::make_shared<detail::TaskState<T>>();
        if constexpr (std::is_void_v<T>) s->FinishAndResume();
        return s;
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

inline Task<> CompletedTask() { return Task<>(); }

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    this->Bind(std::coroutine_handle<Promise<T>>::from_promise(*this));
    return Task<T>(this->State);
}
inline Task<void> Promise<void>::get_return_object() {
    Bind(std::coroutine_handle<Promise<void>>::from_promise(*this));
    return Task<void>(State);
}
}  // namespace detail

// Completed by hand. Completing resumes the waiters at once, inside the completing call.
// Copies share one source; when the last copy goes away unfinished, its waiters are released.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _producer(std::make_shared<Producer>()) {}

    Task<T> GetTask() const { return Task<T>(_producer->State); }
    bool IsCompleted() const { return _producer->State->Done(); }

    template <class U = T>
    requires(!std::is_void_v<T>) bool TrySetResult(U&& value) {
        if (IsCompleted()) return false;
        _producer->State->SetValue(std::forward<U>(value));
        Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (IsCompleted()) return false;
        Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (IsCompleted()) return false;
        _producer->State->SetError(std::move(e));
        Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledError())); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> State = std::make_shared<detail::TaskState<T>>();
        ~Producer() {
            if (!State->Done()) State->Abandon();
        }
    };
    void Finish() {
        auto keep = _producer;  // a waiter may drop the last copy of this source while resuming
        keep->State->FinishAndResume();
    }
    std::shared_ptr<Producer> _producer;
};

// Awaits every task in turn; the first error propagates once reached.
Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace Engine
