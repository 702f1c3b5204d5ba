#pragma once
#include <cmath>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::FloatExtensions::X. Comparisons are exact, without a
// tolerance.
inline namespace FloatExtensions {

inline bool InRange(float value, float min, float max, bool includeBounds) {
    return includeBounds ? min <= value && value <= max : min < value && value < max;
}
inline bool Less(float value, float other, bool include) { return include ? value <= other : value < other; }
inline bool More(float value, float other, bool include) { return include ? value >= other : value > other; }
inline bool IsZero(float value) { return value == 0.0f; }
inline bool IsNotZero(float value) { return value != 0.0f; }
inline bool IsMoreZero(float value) { return value > 0.0f; }
inline bool IsMoreOrEqualsZero(float value) { return value >= 0.0f; }
inline float Abs(float value) { return std::fabs(value); }
inline bool IsNaN(float value) { return std::isnan(value); }
inline bool IsInfinity(float value) { return std::isinf(value); }

}  // namespace FloatExtensions
}  // namespace Toolkit
