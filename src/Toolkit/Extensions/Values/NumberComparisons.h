#pragma once
#include <concepts>

namespace Toolkit {

// The comparison set ints and floats share; reachable as Toolkit::X, and through
// IntExtensions.h and FloatExtensions.h. Floats compare exactly, without a tolerance.
inline namespace NumberComparisons {

template <class T>
concept Number = std::same_as<T, int> || std::same_as<T, float>;

template <Number T>
constexpr bool InRange(T value, T min, T max, bool includeBounds) {
    return includeBounds ? min <= value && value <= max : min < value && value < max;
}
template <Number T>
constexpr bool Less(T value, T other, bool include) {
    return include ? value <= other : value < other;
}
template <Number T>
constexpr bool More(T value, T other, bool include) {
    return include ? value >= other : value > other;
}
template <Number T>
constexpr bool IsZero(T value) {
    return value == T{0};
}
template <Number T>
constexpr bool IsNotZero(T value) {
    return value != T{0};
}
template <Number T>
constexpr bool IsMoreZero(T value) {
    return value > T{0};
}
template <Number T>
constexpr bool IsMoreOrEqualsZero(T value) {
    return value >= T{0};
}

}  // namespace NumberComparisons
}  // namespace Toolkit
