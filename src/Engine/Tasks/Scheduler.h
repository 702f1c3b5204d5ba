#pragma once
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class TimeKind { Scaled, Unscaled, Realtime };

namespace detail {
struct WaitEntry {
    std::coroutine_handle<> Handle;
    PromiseBase* Promise = nullptr;
    enum class Kind { NextFrame, Delay, Until } Type = Kind::NextFrame;
    TimeKind Clock = TimeKind::Scaled;
    double Due = 0.0;
    std::function<bool()> Condition;
    long long QueuedFrame = 0;
    CancellationToken Token;
    bool Dead = false;
    bool Canceled = false;
};
}  // namespace detail

// Parks task continuations that wait for a later frame, a delay or a condition, and resumes
// them from the frame's update step.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Called once per frame, after the per-frame callbacks, with the frame's clocks.
    void Run(long long frame, double scaledTime, double unscaledTime, double realTime);
    std::size_t PendingCount() const;

    double Now(TimeKind kind) const;
    long long Frame() const { return _frame; }
    void SetClocks(long long frame, double scaled, double unscaled, double real);

    void Park(const std::shared_ptr<detail::WaitEntry>& entry) { _entries.push_back(entry); }
    // A blank entry for a new wait: one the scheduler alone still held after it resumed, or a new one.
    std::shared_ptr<detail::WaitEntry> NewEntry();

private:
    std::vector<std::shared_ptr<detail::WaitEntry>> _entries;
    // Buffers a frame's pass uses, kept so that waiting a frame allocates nothing.
    std::vector<std::shared_ptr<detail::WaitEntry>> _current;
    std::vector<std::shared_ptr<detail::WaitEntry>> _keep;
    std::vector<std::shared_ptr<detail::WaitEntry>> _spare;
    long long _frame = 0;
    double _scaled = 0, _unscaled = 0, _real = 0;
};

namespace detail {

class SchedulerAwaiter {
public:
    SchedulerAwaiter(Scheduler& scheduler, std::shared_ptr<WaitEntry> entry) : _scheduler(&scheduler), _entry(std::move(entry)) {}
    SchedulerAwaiter(const SchedulerAwaiter&) = delete;
    SchedulerAwaiter(SchedulerAwaiter&& o) noexcept
        : _scheduler(o._scheduler), _entry(std::move(o._entry)), _parked(std::exchange(o._parked, false)) {}
    ~SchedulerAwaiter() {
        if (_parked && _entry) _entry->Dead = true;
    }

    bool await_ready() const;
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<PromiseBase, P>) {
            if (h.promise().StopRequested) return EndAtWait(h);
            h.promise().Suspended = true;
            _entry->Promise = &h.promise();
        }
        _entry->Handle = h;
        _entry->QueuedFrame = _scheduler->Frame();
        _parked = true;
        _scheduler->Park(_entry);
        return std::noop_coroutine();
    }
    void await_resume();

private:
    Scheduler* _scheduler;
    std::shared_ptr<WaitEntry> _entry;
    bool _parked = false;
};

}  // namespace detail

// Awaitables on the current runtime's scheduler.
detail::SchedulerAwaiter NextFrame(CancellationToken token = {});
detail::SchedulerAwaiter Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
inline detail::SchedulerAwaiter DelayMs(int milliseconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {}) {
    return Delay(milliseconds / 1000.0, kind, std::move(token));
}
namespace detail {
SchedulerAwaiter WaitUntilImpl(std::function<bool()> condition, CancellationToken token);
}

// Checked once per frame; continues at once when it already holds. The wait keeps its own copy.
//
// The predicate must be a named object. GCC 12 destroys a closure whose lambda expression is
// written inside a co_await operand twice (constructed 3 times, destroyed 4), which frees its
// captures twice; a named lambda is copied here and destroyed once:
//     auto closed = [shown] { return !shown; };
//     co_await WaitUntil(closed, token);
template <class F>
detail::SchedulerAwaiter WaitUntil(F& condition, CancellationToken token = {}) {
    return detail::WaitUntilImpl(std::function<bool()>(condition), std::move(token));
}
template <class F>
requires(!std::is_lvalue_reference_v<F>) detail::SchedulerAwaiter WaitUntil(F&& condition, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<F>, "WaitUntil: name the predicate first (see the note above)");
    return detail::WaitUntilImpl({}, std::move(token));
}

}  // namespace Engine
