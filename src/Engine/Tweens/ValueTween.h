#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Tweens/TweenCore.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <utility>

namespace Engine::detail {

// How a value type interpolates. The default fits float and the glm vectors.
template <class T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    // The value of a later loop of an incremental tween.
    static T Shift(const T& value, const T& a, const T& b, long long loops) { return value + (b - a) * static_cast<float>(loops); }
};

template <>
struct TweenMath<int> {
    static int Lerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t)); }
    static int Add(int a, int b) { return a + b; }
    static int Shift(int value, int a, int b, long long loops) { return static_cast<int>(value + (static_cast<long long>(b) - a) * loops); }
};

template <>
struct TweenMath<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
    // The product applies the offset in the start rotation's own axes, so the order of the factors
    // matters.
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
    static glm::quat Shift(const glm::quat& value, const glm::quat&, const glm::quat&, long long) { return value; }
};

template <>
struct TweenMath<Rgba> {
    static Rgba Lerp(const Rgba& a, const Rgba& b, float t) { return Rgba::Lerp(a, b, t); }
    static Rgba Add(const Rgba& a, const Rgba& b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }
    static Rgba Shift(const Rgba& value, const Rgba& a, const Rgba& b, long long loops) {
        const float k = static_cast<float>(loops);
        return {value.R + (b.R - a.R) * k, value.G + (b.G - a.G) * k, value.B + (b.B - a.B) * k, value.A + (b.A - a.A) * k};
    }
};

// A tween of one value read and written through functions; the start value is read once,
// when the tween starts.
template <class T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, double duration)
        : Tweener(duration), _getter(std::move(getter)), _setter(std::move(setter)), _endValue(std::move(endValue)) {}

    void ReleaseResources() override {
        Tweener::ReleaseResources();
        // The accessors may capture a handle to this very tween, a cycle that lasts until they are
        // cleared.
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    void Startup() override {
        _start = _getter();
        // Needs _start from the line above: a start of 3 and an end value of 4 give 7 when
        // relative.
        _end = _relative ? TweenMath<T>::Add(_start, _endValue) : _endValue;
    }
    void Apply(float eased, long long loop) override {
        // The end is written exactly, not as start + (end - start).
        T value = eased == 1.0f ? _end : TweenMath<T>::Lerp(_start, _end, eased);
        if (_loopType == LoopType::Incremental && loop > 0) value = TweenMath<T>::Shift(value, _start, _end, loop);
        _setter(value);
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _endValue;
    T _start{};
    T _end{};
};

}  // namespace Engine::detail
