/*
 * Turns counts and durations into short display text, and holds a few helpers for rounding and
 * random splitting. The int KiloFormat picks a band and leaves the rounding to Fraction, which
 * works in 64-bit integers. Only GetArrayRandomAdditions draws from Engine::Random.
 */
#include "Toolkit/Extensions/Values/ValueExtensions.h"

#include "Engine/Core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Toolkit {
inline namespace ValueExtensions {

namespace {

// num / divisor with at most `decimals` decimals, trailing zeros dropped, half away from zero.
// Works on integers so that 12,345 / 1,000 rounds as written, not as its binary neighbour.
std::string Fraction(std::int64_t num, std::int64_t divisor, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Half the divisor is added so that the integer division rounds: 12,345 with two decimals is
    // (1,234,500 + 500) / 1000 = 1235, shown as 12.35.
    const std::int64_t scaled = (num * scale + divisor / 2) / divisor;  // num is positive here
    std::int64_t whole = scaled / scale;
    std::int64_t fraction = scaled % scale;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    int digits = decimals;
    // Ends because fraction is not 0 here. digits shrinks with it to keep the leading zeros right:
    // 12,050 leaves fraction 5 with 2 digits, shown as 12.05.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    return text + "." + fmt::format("{:0{}}", fraction, digits);
}

}  // namespace

std::string KiloFormat(int num) {
    const std::int64_t n = num;
    // Negative counts leave here too, which keeps num positive for Fraction.
    if (n < 1000) return std::to_string(num);
    if (n < 10000) return Fraction(n, 1000, 1) + "K";
    if (n < 100000) return Fraction(n, 1000, 2) + "K";
    if (n < 1000000) return Fraction(n, 1000, 1) + "K";
    if (n < 100000000) return Fraction(n, 1000000, 2) + "M";
    return Fraction(n, 1000000, 1) + "M";
}

std::string KiloFormat(float value) {
    // The band is chosen before rounding, so 999,999 prints as 1000.00K.
    if (value >= 1000000.0f) return fmt::format("{:.2f}M", value / 1000000.0f);
    if (value >= 1000.0f) return fmt::format("{:.2f}K", value / 1000.0f);
    return fmt::format("{:.2f}", value);
}

Matrix<int> ConvertBoolToIntArray(const Matrix<bool>& boolArray) {
    Matrix<int> result(boolArray.Rows(), boolArray.Columns());
    for (std::size_t i = 0; i < boolArray.Count(); ++i) result.Flat(i) = boolArray.Flat(i) ? 1 : 0;
    return result;
}

std::string ToMinutesSecondsString(int seconds) {
    const std::int64_t total = std::max(seconds, 0);
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t rest = total % 60;
    if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
    return fmt::format("{:02}:{:02}", minutes, rest);
}

std::string ToTimeFormat(int totalMinutes) {
    const std::int64_t minutes = totalMinutes;
    // Widened beforehand, since negating the smallest int would overflow. The sign is printed
    // apart because -5 / 60 is 0 and would lose it: -5 gives -0:05.
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return fmt::format("{}{}:{:02}", minutes < 0 ? "-" : "", magnitude / 60, magnitude % 60);
}

int CustomRound(float value) {
    // floor goes down for negative values too, so the fraction is never negative: -1.9 has whole
    // -2 and fraction 0.1, and gives -2.
    const float whole = std::floor(value);
    const float fraction = value - whole;
    return static_cast<int>(fraction >= 0.2f ? whole + 1.0f : whole);
}

std::vector<int> GetArrayRandomAdditions(int value, int countNumber) {
    std::vector<int> parts;
    if (countNumber <= 0) return parts;
    parts.reserve(static_cast<std::size_t>(countNumber));
    std::int64_t sum = 0;
    // Captures sum by reference, so it sees the total after the loop has run.
    const auto lastPart = [&] {
        const std::int64_t left = value - sum;
        return static_cast<int>(left >= 2 ? left : 1);
    };
    for (int i = 0; i < countNumber - 1; ++i) {
        const std::int64_t room = value - sum;
        // A draw over [1, room) needs room of at least 1; below that there is nothing to split.
        const int part = room >= 1 ? Engine::Random::Range(1, static_cast<int>(room)) : 1;
        parts.push_back(part);
        sum += part;
    }
    parts.push_back(lastPart());
    return parts;
}

int GetClosestNumber(int number, int to) {
    if (to == 0) return number;
    const std::int64_t n = number, step = to;
    // In 64 bits the smallest int % -1 is defined, and n + step cannot overflow before the clamp.
    // A remainder of 0 or less means a multiple already, or a negative number; both are returned
    // unchanged.
    const std::int64_t remainder = n % step;  // sign of number, as the rule wants
    if (remainder <= 0) return number;
    return static_cast<int>(
        std::clamp<std::int64_t>(n + step - remainder, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace ValueExtensions
}  // namespace Toolkit
