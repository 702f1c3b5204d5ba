#pragma once
#include <functional>

namespace Engine {

// Standard easing curves. Each maps progress 0..1 to an eased 0..1 (the back curves overshoot).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// A custom curve: progress 0..1 to eased value.
using EaseFunction = std::function<float(float)>;

// The eased value at progress t (clamped to 0..1). 0 and 1 map exactly to 0 and 1.
float Evaluate(Ease ease, float t);

// The curve's name as written here ("OutQuad"), for logs.
const char* EaseName(Ease ease);

}  // namespace Engine
