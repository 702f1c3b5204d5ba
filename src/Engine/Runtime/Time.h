#pragma once

namespace Engine {

// The clocks of one runtime. Scaled time is the frame delta times the time scale (a scale of 0
// holds everything on scaled time); unscaled time ignores the scale; real time is the wall time
// that went by, not capped.
class FrameTime {
public:
    static constexpr float MaxTimeScale = 100.0f;
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;  // a long hitch is not simulated at once

    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    double ScaledTime() const { return _scaledTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealTime() const { return _realTime; }
    long long FrameCount() const { return _frame; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float dt) { _fixedDelta = dt > 0 ? dt : _fixedDelta; }

    // Starts a frame that took realDelta seconds of wall time.
    void BeginFrame(double realDelta);
    // Fixed steps owed this frame (consumes them).
    int TakeFixedSteps();

private:
    float _delta = 0, _unscaledDelta = 0, _timeScale = 1.0f, _fixedDelta = 0.02f;
    double _scaledTime = 0, _unscaledTime = 0, _realTime = 0, _fixedAccumulator = 0;
    long long _frame = 0;
    int _targetFrameRate = -1;
};

// Static access to the running runtime's clocks, for game code.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double ScaledTime();
    static double UnscaledTime();
    static double RealTime();
    static long long FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
