#pragma once

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::IntExtensions::X.
inline namespace IntExtensions {

constexpr bool InRange(int value, int min, int max, bool includeBounds) {
    return includeBounds ? min <= value && value <= max : min < value && value < max;
}
constexpr bool Less(int value, int other, bool include) { return include ? value <= other : value < other; }
constexpr bool More(int value, int other, bool include) { return include ? value >= other : value > other; }
constexpr bool IsZero(int value) { return value == 0; }
constexpr bool IsNotZero(int value) { return value != 0; }
constexpr bool IsMoreZero(int value) { return value > 0; }
constexpr bool IsMoreOrEqualsZero(int value) { return value >= 0; }

// index + 1 and index - 1 wrapped into [0, count). With no elements (count 0 or less) the result
// is 0, where a first element would be.
int NextIndex(int index, int count);
int PreviousIndex(int index, int count);

}  // namespace IntExtensions
}  // namespace Toolkit
