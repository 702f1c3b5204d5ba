/*
 * Makes tweens and hands them to the current runtime's manager, which holds them from then on, so
 * a caller may drop the returned handle.
 */
#include "Engine/Tweens/Tweens.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <cmath>

namespace Engine {
namespace detail {

double CheckedTime(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning("Tween {0} {1} is not a valid time; 0 is used", what, seconds);
    return 0.0;
}

Tween StartTween(std::shared_ptr<TweenCore> core) {
    Tweens::Manager().Add(core);
    return Tween(std::move(core));
}

void ReportMissingAccessor() { Log::Error("Tweens::To needs both a getter and a setter; no tween was made"); }

}  // namespace detail

namespace Tweens {

TweenManager& Manager() { return Runtime::Current().Tweens(); }

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    // The tween has no length, so its total equals the delay: with a delay of 2 it reaches its
    // end, and calls back through OnComplete, once 2 seconds have been counted.
    auto core = std::make_shared<detail::Tweener>(0.0);
    core->SetDelay(detail::CheckedTime(seconds, "delay"));
    core->SetUnscaled(unscaled);
    core->SetOnComplete(std::move(callback));
    return detail::StartTween(std::move(core));
}

Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Manager().Add(core);
    return Sequence(std::move(core));
}

}  // namespace Tweens
}  // namespace Engine
