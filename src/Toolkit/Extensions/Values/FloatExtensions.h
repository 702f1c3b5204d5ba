#pragma once
#include "Toolkit/Extensions/Values/NumberComparisons.h"

#include <cmath>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::FloatExtensions::X (the comparisons come with it).
inline namespace FloatExtensions {

inline float Abs(float value) { return std::fabs(value); }
inline bool IsNaN(float value) { return std::isnan(value); }
inline bool IsInfinity(float value) { return std::isinf(value); }

}  // namespace FloatExtensions
}  // namespace Toolkit
