#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tweens/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

namespace detail {

class SequenceCore;

// The identity a tween is killed by: the address of the most derived object, so that a
// component's `this` and a reference to one of its bases name the same target.
template <class T>
const void* TargetKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return target ? dynamic_cast<const void*>(target) : nullptr;
    else
        return static_cast<const void*>(target);
}

// The shared state of one tween or sequence. Handles share it; the manager runs the top-level
// ones, a sequence runs its children. Times are in seconds; a tween's own time runs from 0 to
// its delay plus all its loops.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr double Infinite = std::numeric_limits<double>::infinity();
    // Frame deltas summed in floating point land a hair short of a planned time; that close counts.
    static constexpr double Tolerance = 1e-6;

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings (take effect when set before the tween starts).
    void SetDelay(double seconds);
    void SetEase(Ease ease) {
        _ease = ease;
        _customEase = nullptr;
    }
    void SetEase(EaseFunction curve) { _customEase = std::move(curve); }
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetRelative(bool relative) { _relative = relative; }
    void SetTarget(const void* target) { _target = target; }
    void SetId(std::string id) { _id = std::move(id); }
    void SetLink(std::shared_ptr<LifeToken> token) { _link = std::move(token); }
    void SetOnStart(std::function<void()> f) { _onStart = std::move(f); }
    void SetOnUpdate(std::function<void()> f) { _onUpdate = std::move(f); }
    void SetOnComplete(std::function<void()> f) { _onComplete = std::move(f); }
    void SetOnKill(std::function<void()> f) { _onKill = std::move(f); }

    // State
    bool Dead() const { return _dead; }
    bool Playing() const { return _playing && !_dead; }
    bool Completed() const { return _complete; }
    bool Started() const { return _started; }
    bool Nested() const { return _parent != nullptr; }
    bool Unscaled() const { return _unscaled; }
    double Delay() const { return _delay; }
    const void* Target() const { return _target; }
    const std::string& Id() const { return _id; }
    bool LinkDead() const { return _link && _link->Destroyed; }
    long long CreatedFrame() const { return _createdFrame; }
    void SetCreatedFrame(long long frame) { _createdFrame = frame; }

    // One loop's length, without the delay.
    virtual double LoopDuration() const = 0;
    // Delay plus every loop (Infinite for endless loops).
    double TotalDuration() const;
    // Seconds played since the delay ended (all loops, or within the current loop).
    double Elapsed(bool includeLoops) const;

    // Control of a top-level tween.
    void Advance(double delta);
    void Pause() { _playing = false; }
    void Play() { _playing = !_dead; }
    void Restart();
    void Complete();
    void Kill(bool complete);
    // Kill at once: OnKill runs and awaits end, but no completion.
    void KillNow();
    // Teardown: dead without any callback, and every stored function released.
    void Abandon();
    // Frees stored functions once dead (breaks cycles through captured handles).
    virtual void ReleaseResources();

    // The awaitable end: completes on completion or kill.
    Task<> CompletionTask();

    // Moves to an absolute time (delay included) and applies it; callbacks fire only when notify.
    virtual void GoTo(double time, bool notify) = 0;
    // Back to the start values without callbacks (the restart of an enclosing loop).
    virtual void Rewind() = 0;

protected:
    friend class SequenceCore;

    struct LoopPoint {
        long long Loop = 0;
        double Position = 0;  // within the loop, 0..LoopDuration
    };
    LoopPoint Split(double local) const;
    // Called as the tween starts: an endless loop of no length would never end, so it plays once.
    void CheckEndless();
    float EaseAt(double progress) const;
    // Stopped by its own callbacks (killed or restarted) since the epoch was read.
    bool Interrupted(unsigned epoch) const { return _dead || epoch != _epoch; }
    // Completion reached: OnComplete, then a top-level tween dies.
    void ReachEnd();
    virtual void KillChildren() {}
    void ResolveAwait();

    // Runs a move with re-entrant completion requests folded in afterwards.
    void Drive(bool toEnd, double target);
    void GoToEnd();

    double _delay = 0;
    int _loops = 1;  // -1: endless
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    EaseFunction _customEase;
    bool _unscaled = false;
    bool _relative = false;
    const void* _target = nullptr;
    std::string _id;
    std::shared_ptr<LifeToken> _link;
    std::function<void()> _onStart, _onUpdate, _onComplete, _onKill;

    double _time = 0;
    bool _started = false;
    bool _playing = true;
    bool _dead = false;
    bool _complete = false;
    bool _completeRequested = false;
    int _busy = 0;
    unsigned _epoch = 0;
    long long _createdFrame = 0;
    SequenceCore* _parent = nullptr;
    std::optional<TaskCompletionSource<>> _completion;
};

// A tween of one value over a duration (also the body of a delayed call, which has no value).
class Tweener : public TweenCore {
public:
    explicit Tweener(double duration = 0) : _duration(duration) {}

    double LoopDuration() const override { return _duration; }
    void GoTo(double time, bool notify) override;
    void Rewind() override;

protected:
    // Reads the start value when the tween starts (after its delay).
    virtual void Startup() {}
    // Writes the value for an eased progress in the given loop.
    virtual void Apply(float eased, long long loop) {}

    double _duration;
};

}  // namespace detail
}  // namespace Engine
