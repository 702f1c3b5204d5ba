/*
 * Turns elapsed time into eased values and callbacks. Advance adds a frame's delta to _time and
 * gives the absolute result to Drive, which calls GoTo; Tweener::GoTo waits out the delay, starts
 * the tween once, splits the time into a loop and a position, applies the eased value and finishes
 * in ReachEnd. User functions run in the middle of this and may kill, complete or restart the same
 * tween, so _dead, _epoch and _busy tell a move whether to go on.
 */
#include "Engine/Tweens/TweenCore.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {
namespace {

// Counts a move in progress, also when a callback throws out of it.
struct BusyScope {
    explicit BusyScope(int& busy) : Busy(busy) { ++Busy; }
    ~BusyScope() { --Busy; }
    int& Busy;
};
}  // namespace

void TweenCore::SetDelay(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("Tween delay {0} is not a valid time; 0 is used", seconds);
        seconds = 0;
    }
    _delay = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
}

double TweenCore::TotalDuration() const {
    if (_loops < 0) return Infinite;
    return _delay + LoopDuration() * _loops;
}

double TweenCore::Elapsed(bool includeLoops) const {
    const double local = std::max(0.0, _time - _delay);
    if (includeLoops) return local;
    return Split(local).Position;
}

// With a loop length of 2 and 3 loops, local 5 gives loop 2 at position 1. Local 6 gives loop 2 at
// position 2, not loop 3 at 0, so the final time shows the end of the last loop.
TweenCore::LoopPoint TweenCore::Split(double local) const {
    const double d = LoopDuration();
    LoopPoint p;
    if (d <= 0) {
        p.Loop = _loops < 0 ? 0 : _loops - 1;
        p.Position = 0;
        return p;
    }
    if (_loops >= 0 && local >= d * _loops) {
        p.Loop = _loops - 1;
        p.Position = d;
        return p;
    }
    const double loop = std::floor(local / d);
    p.Loop = static_cast<long long>(loop);
    p.Position = std::clamp(local - loop * d, 0.0, d);
    return p;
}

void TweenCore::CheckEndless() {
    if (_loops < 0 && LoopDuration() <= 0) {
        Log::Warning("An endless tween of no length plays once");
        _loops = 1;
    }
}

float TweenCore::EaseAt(double progress) const {
    const float t = static_cast<float>(progress);
    if (_customEase) {
        // Custom curves keep exact ends too, so a finished tween sits on its end value.
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return _customEase(t);
    }
    return Evaluate(_ease, t);
}

void TweenCore::Advance(double delta) {
    if (_dead || !_playing) return;
    if (LinkDead()) {
        KillNow();
        return;
    }
    double target = _time + delta;
    const double total = TotalDuration();
    // A total of 1.0 and a target of 0.9999995 gives exactly 1.0, and overshoot is cut to the
    // total as well. For an endless tween the total is infinite, which a finite target does not
    // reach.
    if (target >= total - Tolerance) target = total;
    Drive(false, target);
}

void TweenCore::Drive(bool toEnd, double target) {
    {
        BusyScope busy(_busy);
        if (toEnd)
            GoToEnd();
        else
            GoTo(target, true);
    }
    // Complete() from inside our own callbacks waits until the move that ran them is over.
    while (_completeRequested && _busy == 0 && !_dead) {
        _completeRequested = false;
        BusyScope busy(_busy);
        GoToEnd();
    }
}

void TweenCore::GoToEnd() {
    const bool endless = _loops < 0;
    if (endless) {
        // An endless tween completes at the end of the loop it is in.
        const double d = LoopDuration();
        const double local = std::max(0.0, _time - _delay);
        // With a loop length of 2 and 3 seconds played, floor(1.5) + 1 gives 2 loops, so the end
        // lies 4 seconds after the delay. The cap keeps the cast within int.
        _loops = d > 0 ? static_cast<int>(std::min(std::floor(local / d) + 1.0, 2.0e9)) : 1;
    }
    GoTo(TotalDuration(), true);
    if (!_dead && !_complete && _started) ReachEnd();
    if (endless && !_dead) _loops = -1;  // restarted from its OnComplete
}

void TweenCore::Complete() {
    if (_dead) return;
    if (_busy > 0) {
        _completeRequested = true;
        return;
    }
    auto self = shared_from_this();
    Drive(true, 0);
}

void TweenCore::Kill(bool complete) {
    if (_dead) return;
    if (complete)
        Complete();
    else
        KillNow();
}

void TweenCore::KillNow() {
    if (_dead) return;
    auto self = shared_from_this();  // an OnKill or a resumed await may drop the last handle
    // Set before any callback, so a Kill called from OnKill returns at once and OnKill cannot run
    // twice.
    _dead = true;
    _playing = false;
    KillChildren();
    if (_onKill) _onKill();
    ResolveAwait();
}

void TweenCore::Restart() {
    if (_dead) return;
    ++_epoch;  // a move in progress stops where it is
    Rewind();
    _time = 0;
    _complete = false;
    _completeRequested = false;
    // Rewind may write the start value through user code that kills the tween; a dead one must not
    // play again.
    _playing = !_dead;
}

void TweenCore::ReachEnd() {
    auto self = shared_from_this();
    _complete = true;
    if (_onComplete) _onComplete();
    // OnComplete may have killed or restarted it.
    if (_dead || !_complete) return;
    // A nested tween stays alive because its sequence may rewind and play it again; only its
    // awaits end here.
    if (_parent)
        ResolveAwait();
    else
        KillNow();
}

void TweenCore::ResolveAwait() {
    if (_completion && !_completion->IsCompleted()) {
        // Resumed waiters may reset or replace _completion, so the call works on a copy.
        auto source = *_completion;
        source.TrySetResult();
    }
}

Task<> TweenCore::CompletionTask() {
    if (_dead || _complete) return CompletedTask();
    if (!_completion || _completion->IsCompleted()) _completion.emplace();
    return _completion->GetTask();
}

void TweenCore::Abandon() {
    _dead = true;
    _playing = false;
    ReleaseResources();
}

void TweenCore::ReleaseResources() {
    _customEase = nullptr;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    _link.reset();
    // An await still pending here can never end: its waiters are released with the source.
    _completion.reset();
}

void Tweener::GoTo(double time, bool notify) {
    if (_dead) return;
    time = std::clamp(time, 0.0, TotalDuration());
    // Restart raises _epoch, so a changed value after user code means this move is out of date and
    // must write nothing more.
    const unsigned epoch = _epoch;
    if (!_started) {
        _time = time;
        if (time + Tolerance < _delay) return;
        if (LinkDead()) {
            KillNow();
            return;
        }
        _started = true;
        // This may cut an endless tween to one loop, which is why the total is computed again
        // further down.
        CheckEndless();
        Startup();
        if (Interrupted(epoch)) return;
        if (notify && _onStart) {
            _onStart();
            if (Interrupted(epoch)) return;
        }
    }
    if (LinkDead()) {
        KillNow();
        return;
    }
    const double total = TotalDuration();
    time = std::min(time, total);
    _time = time;
    const LoopPoint at = Split(std::max(0.0, time - _delay));
    double progress = _duration > 0 ? at.Position / _duration : 1.0;
    // A quarter of the way through loop 1 the progress becomes 0.75; with 2 loops the tween
    // therefore finishes on its start value.
    if (_loopType == LoopType::Yoyo && (at.Loop & 1)) progress = 1.0 - progress;
    Apply(EaseAt(progress), at.Loop);
    if (Interrupted(epoch)) return;
    if (notify && _onUpdate) {
        _onUpdate();
        if (Interrupted(epoch)) return;
    }
    if (time >= total) {
        if (notify && !_complete) ReachEnd();
    } else {
        _complete = false;
    }
}

void Tweener::Rewind() {
    if (_started && !_dead && !LinkDead()) Apply(0.0f, 0);
    _time = 0;
    _complete = false;
}

}  // namespace Engine::detail
