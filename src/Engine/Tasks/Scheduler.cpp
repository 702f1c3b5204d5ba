/*
 * Turns waits for a frame, a delay or a condition into entries checked once a frame. NextFrame,
 * Delay and WaitUntilImpl fill an entry from the current runtime's scheduler and wrap it in an
 * awaiter, which parks it when the coroutine suspends; Run later resumes the ready ones. Awaiter
 * and scheduler share the entry, so setting Dead ends a wait without searching a list.
 */
#include "Engine/Tasks/Scheduler.h"

#include "Engine/Runtime/Runtime.h"

#include <stdexcept>

namespace Engine {

Scheduler::~Scheduler() {
    // Whatever still waits here can never resume; its frames are released by the runtime's shutdown.
    for (auto& e : _entries) e->Dead = true;
}

void Scheduler::SetClocks(long long frame, double scaled, double unscaled, double real) {
    _frame = frame;
    _scaled = scaled;
    _unscaled = unscaled;
    _real = real;
}

double Scheduler::Now(TimeKind kind) const {
    switch (kind) {
        case TimeKind::Scaled: return _scaled;
        case TimeKind::Unscaled: return _unscaled;
        case TimeKind::Realtime: return _real;
    }
    return _scaled;
}

// Entries of torn-down waits stay listed until the next Run, so the list's size would count too
// many.
std::size_t Scheduler::PendingCount() const {
    std::size_t n = 0;
    for (auto& e : _entries) n += e->Dead ? 0 : 1;
    return n;
}

void Scheduler::Run(long long frame, double scaledTime, double unscaledTime, double realTime) {
    SetClocks(frame, scaledTime, unscaledTime, realTime);
    detail::DestroyEndedFrames();
    // Entries parked while this pass runs wait for a later frame. The three buffers trade places
    // each pass and keep their room.
    std::vector<std::shared_ptr<detail::WaitEntry>> current = std::move(_current);
    // A moved-from vector has no guaranteed content; emptied here, it leaves _entries empty after
    // the swap.
    current.clear();
    current.swap(_entries);
    std::vector<std::shared_ptr<detail::WaitEntry>> keep = std::move(_keep);
    keep.clear();
    keep.reserve(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        auto& e = current[i];
        if (e->Dead) continue;
        bool ready = false;
        // Tested before the frame number and the condition, so cancelling ends a wait even in the
        // frame that parked it.
        if (e->Token.IsCancellationRequested()) {
            e->Canceled = true;
            ready = true;
        } else if (e->QueuedFrame < frame) {
            // An entry stamped with frame 10 is passed over by Run(10) and first qualifies in
            // Run(11).
            switch (e->Type) {
                case detail::WaitEntry::Kind::NextFrame: ready = true; break;
                case detail::WaitEntry::Kind::Delay: ready = Now(e->Clock) >= e->Due; break;
                case detail::WaitEntry::Kind::Until: ready = e->Condition && e->Condition(); break;
            }
        }
        if (e->Dead) continue;  // the condition itself may have torn the waiter down
        if (!ready) {
            keep.push_back(e);
            continue;
        }
        e->Dead = true;
        // Stopped while parked: destroying the frame also destroys its awaiter, while current
        // still holds the entry.
        if (e->Promise && e->Promise->StopRequested) {
            e->Handle.destroy();
            continue;
        }
        detail::ResumeFrame(e->Handle);
    }
    // Keep the order: survivors first, then what was parked during this pass.
    keep.insert(keep.end(), std::make_move_iterator(_entries.begin()), std::make_move_iterator(_entries.end()));
    _entries.clear();
    _entries.swap(keep);
    // Entries nobody else holds any more serve later waits, cleared now: what a condition or a
    // token holds goes with the wait.
    for (auto& e : current)
        if (e.use_count() == 1 && _spare.size() < 256) {
            *e = detail::WaitEntry{};
            // Survivors never get here, since _entries holds them too. Past 256 spares, the clear
            // below frees the entry instead.
            _spare.push_back(std::move(e));
        }
    current.clear();
    _current = std::move(current);
    _keep = std::move(keep);
}

std::shared_ptr<detail::WaitEntry> Scheduler::NewEntry() {
    if (_spare.empty()) return std::make_shared<detail::WaitEntry>();
    std::shared_ptr<detail::WaitEntry> e = std::move(_spare.back());
    _spare.pop_back();
    return e;
}

namespace detail {

// True skips parking and goes straight to await_resume, which throws if the token was cancelled. A
// delay, even of zero seconds, otherwise suspends.
bool SchedulerAwaiter::await_ready() const {
    if (_entry->Token.IsCancellationRequested()) return true;
    if (_entry->Type == WaitEntry::Kind::Until) return _entry->Condition && _entry->Condition();
    return false;
}

void SchedulerAwaiter::await_resume() {
    _parked = false;
    // Null when the coroutine passed without parking, or when its promise is not a PromiseBase.
    if (_entry->Promise) {
        _entry->Promise->Suspended = false;
        EnterFrameScope(_entry->Promise);
    }
    // The token is asked again because a wait cancelled before it parked never had Canceled set by
    // Run.
    if (_entry->Canceled || _entry->Token.IsCancellationRequested()) throw OperationCanceledError();
}

std::shared_ptr<WaitEntry> MakeEntry(Scheduler& scheduler, WaitEntry::Kind kind, CancellationToken token) {
    auto e = scheduler.NewEntry();
    e->Type = kind;
    e->Token = std::move(token);
    return e;
}

}  // namespace detail

static Scheduler& CurrentScheduler() {
    if (!Runtime::HasCurrent()) throw std::logic_error("No engine runtime is running: frame waits need one");
    return Runtime::Current().Tasks();
}

detail::SchedulerAwaiter NextFrame(CancellationToken token) {
    auto& s = CurrentScheduler();
    return detail::SchedulerAwaiter(s, detail::MakeEntry(s, detail::WaitEntry::Kind::NextFrame, std::move(token)));
}

detail::SchedulerAwaiter Delay(double seconds, TimeKind kind, CancellationToken token) {
    auto& s = CurrentScheduler();
    auto e = detail::MakeEntry(s, detail::WaitEntry::Kind::Delay, std::move(token));
    e->Clock = kind;
    // Negative or NaN seconds count as zero. At 2.0 on the chosen clock, Delay(0.5) is due at 2.5:
    // a pass at 2.4 keeps it, one at 2.6 resumes it.
    e->Due = s.Now(kind) + (seconds > 0 ? seconds : 0.0);
    return detail::SchedulerAwaiter(s, std::move(e));
}

detail::SchedulerAwaiter detail::WaitUntilImpl(std::function<bool()> condition, CancellationToken token) {
    auto& s = CurrentScheduler();
    auto e = detail::MakeEntry(s, detail::WaitEntry::Kind::Until, std::move(token));
    e->Condition = std::move(condition);
    return detail::SchedulerAwaiter(s, std::move(e));
}

}  // namespace Engine
