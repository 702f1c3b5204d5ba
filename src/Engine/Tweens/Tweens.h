#pragma once
#include "Engine/Tweens/Ease.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Engine/Tweens/Sequence.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/Tweens/TweenManager.h"
#include "Engine/Tweens/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

namespace detail {
// A duration or delay that is not a finite non-negative number becomes 0 (logged).
double CheckedTime(float seconds, const char* what);
// Hands a new tween to the running runtime's manager.
Tween StartTween(std::shared_ptr<TweenCore> core);
void ReportMissingAccessor();
}  // namespace detail

// Factories of tweens run by Runtime::Current().Tweens(). Every tween runs on scaled time
// unless SetUpdate(true), eases OutQuad unless SetEase, and first advances on the next frame.
namespace Tweens {

TweenManager& Manager();

// A tween of any value read by getter and written by setter: float, int, glm::vec2/vec3/vec4,
// glm::quat (spherical), Rgba. The value type is the getter's return type.
template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
Tween To(Getter getter, Setter setter, std::type_identity_t<T> endValue, float duration) {
    std::function<T()> get(std::move(getter));
    std::function<void(const T&)> set(std::move(setter));
    if (!get || !set) {
        detail::ReportMissingAccessor();
        return Tween();
    }
    return detail::StartTween(std::make_shared<detail::ValueTweener<T>>(std::move(get), std::move(set), std::move(endValue),
                                                                        detail::CheckedTime(duration, "duration")));
}

// Calls back after the delay, from the tween update of a later frame (never inside this call,
// even for 0 s). unscaled: counts unscaled time, so a time scale of 0 does not hold it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

// An empty sequence to build with Append, Join, Insert and the rest.
Sequence NewSequence();

}  // namespace Tweens
}  // namespace Engine
