#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/Tweens/TweenCore.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// A handle to a running tween, cheap to copy; copies name the same tween. Every call on an
// empty or dead tween does nothing. Option setters return the handle for chaining and take
// effect when called before the tween starts (tweens start on the next frame's tween update).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // Not killed and not finished.
    bool IsActive() const { return _core && !_core->Dead(); }
    bool IsPlaying() const { return _core && _core->Playing(); }
    bool IsComplete() const { return _core && _core->Completed(); }
    // Seconds played since the delay (all loops, or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinite for endless loops); no delay.
    float Duration(bool includeLoops = true) const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    // loops -1: endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (a time scale of 0 does not hold it).
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The identity TweenManager::KillTarget finds it by.
    Tween& SetTarget(const void* target);
    template <class T>
    Tween& SetTarget(const T* target) {
        return SetTarget(detail::TargetKey(target));
    }
    Tween& SetId(std::string id);
    // Ties the tween to an object's life: once it is destroyed the tween kills itself quietly
    // (OnKill runs, awaits end) without reading or writing anything.
    Tween& SetLink(std::shared_ptr<LifeToken> token);
    Tween& SetLink(const Object& owner) { return SetLink(owner.Token()); }
    template <class T>
    Tween& SetLink(const Ref<T>& owner) {
        return SetLink(owner.TokenPtr());
    }

    // Callbacks (one each; setting again replaces). OnKill runs whenever the tween dies,
    // after OnComplete when it completed.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Control (a tween inside a sequence is controlled through its sequence).
    void Pause();
    void Play();
    void Restart();
    // Jumps to the end (an endless tween: the end of its current loop) and completes.
    void Complete();
    void Kill(bool complete = false);

    // Completes when the tween completes or dies; never throws.
    Task<> AwaitCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a._core == b._core; }

protected:
    friend class Sequence;
    bool Controllable(const char* operation) const;

    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace Engine
