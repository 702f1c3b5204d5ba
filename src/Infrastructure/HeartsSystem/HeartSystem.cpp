/*
 * Keeps two records of progress towards the next heart in step: _recoverTimer in memory, and a
 * stored stamp that is set that many seconds back whenever it is written. The constructor lets
 * CatchUp settle the time since the last stamp; afterwards Tick measures real time between calls
 * and Advance turns it into hearts. A count that falls below the limit reaches
 * HandleHeartsChanged, which restarts both records.
 */
#include "Infrastructure/HeartsSystem/HeartSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace Infrastructure {

namespace {

// Reads 0 without a current runtime, so a tick made in that state advances nothing.
double RealTimeNow() { return Engine::Runtime::HasCurrent() ? Engine::Time::RealTime() : 0.0; }

}  // namespace

int HeartSystem::RecoverTimeSeconds(const GameRulesConfig& config) {
    return config.HeartRecoverTimeSeconds > 0 ? config.HeartRecoverTimeSeconds : DefaultRecoverTimeSeconds;
}

HeartSystem::HeartSystem(HeartsCollector& heartsCollector, const GameRulesConfig& config, RealTimeWrapper& realTimeWrapper)
    : _heartsCollector(heartsCollector), _realTimeWrapper(realTimeWrapper), _interval(RecoverTimeSeconds(config)) {
    if (config.HeartRecoverTimeSeconds <= 0)
        Engine::Log::Warning("[HeartSystem] heartRecoverTimeSeconds {0} is not positive; one heart every {1} s instead",
                             config.HeartRecoverTimeSeconds, _interval);
    // Runs before the subscription, so its own changes to the count do not reach
    // HandleHeartsChanged; _wasFull is read afterwards and starts from the caught-up stock.
    CatchUp();
    _wasFull = IsFull();
    _lastRealTime = RealTimeNow();
    _heartsCollector.OnUpdateCount.Add(this, &HeartSystem::HandleHeartsChanged);
    _subscribed = true;
}

HeartSystem::~HeartSystem() { Dispose(); }

void HeartSystem::Dispose() {
    // The destructor calls this too, so a second call must do nothing.
    if (!_subscribed) return;
    _heartsCollector.OnUpdateCount.Remove(this, &HeartSystem::HandleHeartsChanged);
    _subscribed = false;
}

bool HeartSystem::IsFull() const { return _heartsCollector.CurrentCount() >= _heartsCollector.Limit(); }

void HeartSystem::Stamp(double secondsAgo) { _realTimeWrapper.SetLastTime(Timer, Engine::Clocks::UtcNow().AddSeconds(-secondsAgo)); }

void HeartSystem::CatchUp() {
    if (!_realTimeWrapper.HasTimer(Timer)) {
        _heartsCollector.Set(_heartsCollector.Limit());
        Stamp(0);
        return;
    }
    if (!_realTimeWrapper.GetLastTime(Timer)) {
        // Unreadable, or later than now because the clock was set back: no time counts, and the
        // countdown starts again from now.
        Engine::Log::Warning("[HeartSystem] The stored heart timer is unusable or in the future; counting from now");
        Stamp(0);
        return;
    }
    const auto [intervals, remainder] = _realTimeWrapper.GetPassedTicks(Timer, _interval);
    if (intervals == 0 && remainder == 0) return;
    // Clamped before it narrows to int: a stamp from long ago must not wrap the count.
    const std::int64_t room = std::max(0, _heartsCollector.Limit() - _heartsCollector.CurrentCount());
    const int add = static_cast<int>(std::min<std::int64_t>(intervals, room));
    if (add > 0) _heartsCollector.Add(add);
    _recoverTimer = static_cast<double>(remainder);
    // Puts the stamp back by the uncounted rest, so paid intervals are not paid again: 2 intervals
    // and a remainder of 30 stamp 30 s ago.
    Stamp(_recoverTimer);
}

void HeartSystem::Tick() {
    const double now = RealTimeNow();
    const double delta = std::max(0.0, now - _lastRealTime);
    _lastRealTime = now;
    Advance(delta);
}

void HeartSystem::Advance(double realSeconds) {
    if (IsFull()) {
        _recoverTimer = 0;
        return;
    }
    _recoverTimer += realSeconds;
    if (_recoverTimer < _interval) return;
    // With an interval of 60 and a timer at 130, two hearts are due and 10 s stay on the timer. If
    // there is room for only one, the second is dropped and the full stock clears the timer.
    const double due = std::floor(_recoverTimer / _interval);
    const int room = _heartsCollector.Limit() - _heartsCollector.CurrentCount();
    const int add = static_cast<int>(std::min<double>(due, room));
    _recoverTimer -= due * _interval;
    _heartsCollector.Add(add);
    if (IsFull()) _recoverTimer = 0;
    Stamp(_recoverTimer);
}

void HeartSystem::HandleHeartsChanged(int count) {
    const bool full = count >= _heartsCollector.Limit();
    // Only leaving the full state restarts the countdown: with a limit of 5, going from 5 to 4
    // does, while going from 4 to 3 keeps the seconds already counted.
    if (_wasFull && !full) {
        // The stock stops being full now: the next heart is one interval away.
        _recoverTimer = 0;
        Stamp(0);
    }
    _wasFull = full;
}

}  // namespace Infrastructure
