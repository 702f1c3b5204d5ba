/*
 * Advances one runtime's clocks by each frame's wall time: BeginFrame feeds scaled time into the
 * accumulator that TakeFixedSteps drains, and the static Time functions forward to the current
 * Runtime.
 */
#include "Engine/Runtime/Time.h"

#include "Engine/Runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameTime::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) return;
    _timeScale = std::clamp(scale, 0.0f, MaxTimeScale);
}

void FrameTime::BeginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    ++_frame;
    _realTime += realDelta;
    // A one-second hitch at scale 2 adds 1.0 to real time, about 0.333 to unscaled time and about
    // 0.667 to scaled time.
    _unscaledDelta = static_cast<float>(std::min<double>(realDelta, MaxDeltaTime));
    _delta = _unscaledDelta * _timeScale;
    _unscaledTime += _unscaledDelta;
    _scaledTime += _delta;
    _fixedAccumulator += _delta;
}

int FrameTime::TakeFixedSteps() {
    int steps = 0;
    // Cap the steps so a slow frame cannot spiral.
    while (_fixedAccumulator >= _fixedDelta && steps < 8) {
        _fixedAccumulator -= _fixedDelta;
        ++steps;
    }
    // Below the cap the remainder carries over to the next frame. At the cap it is dropped: 0.2
    // owed at a 0.02 step runs eight steps and discards about 0.04.
    if (steps == 8) _fixedAccumulator = 0;
    return steps;
}

static FrameTime& Current() { return Runtime::Current().GetTime(); }

float Time::DeltaTime() { return Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Current().UnscaledDeltaTime(); }
float Time::TimeScale() { return Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Current().SetTimeScale(scale); }
double Time::ScaledTime() { return Current().ScaledTime(); }
double Time::UnscaledTime() { return Current().UnscaledTime(); }
double Time::RealTime() { return Current().RealTime(); }
long long Time::FrameCount() { return Current().FrameCount(); }
int Time::TargetFrameRate() { return Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Current().SetTargetFrameRate(fps); }

}  // namespace Engine
