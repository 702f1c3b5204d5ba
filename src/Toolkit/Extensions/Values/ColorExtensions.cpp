/*
 * Changes, averages and parses colours held as four float channels. Failures are reported by
 * exception, and the two hex functions share AllHex for their digit test while applying their own
 * rules for length and for a leading "#".
 */
#include "Toolkit/Extensions/Values/ColorExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Toolkit {
inline namespace ColorExtensions {

namespace {

// Empty text passes, so callers test for it themselves. The cast matters because isxdigit is
// undefined for negative char values.
bool AllHex(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

Engine::Rgba SetV_InHSV(Engine::Rgba color, float newV) {
    const float max = std::max({color.R, color.G, color.B});
    const float min = std::min({color.R, color.G, color.B});
    const float delta = max - min;
    float hue = 0.0f;
    // Greys have no hue; it stays 0, and with saturation 0 they come out as grey at newV. Black
    // does too.
    if (delta > 0.0f) {
        if (max == color.R)
            hue = std::fmod((color.G - color.B) / delta, 6.0f);
        else if (max == color.G)
            hue = (color.B - color.R) / delta + 2.0f;
        else
            hue = (color.R - color.G) / delta + 4.0f;
        hue /= 6.0f;
        // Reds leaning to blue give a negative hue, which is moved into the 0 to 1 range.
        if (hue < 0.0f) hue += 1.0f;
    }
    const float saturation = max > 0.0f ? delta / max : 0.0f;

    // Back from hue, saturation and the new value.
    const float h = hue * 6.0f;
    // The remainder brings a hue rounded up to a full turn back to sector 0. For example, (0.5,
    // 0.25, 0) with newV 1 has h 0.5 and saturation 1, so p is 0, t is 0.5 and the result is (1,
    // 0.5, 0).
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = newV * (1.0f - saturation);
    const float q = newV * (1.0f - saturation * f);
    const float t = newV * (1.0f - saturation * (1.0f - f));
    switch (sector) {
        case 0: return {newV, t, p, 1.0f};
        case 1: return {q, newV, p, 1.0f};
        case 2: return {p, newV, t, 1.0f};
        case 3: return {p, q, newV, 1.0f};
        case 4: return {t, p, newV, 1.0f};
        default: return {newV, p, q, 1.0f};
    }
}

Engine::Rgba MixColors(std::span<const Engine::Rgba> colors) {
    // Without this the division below would be zero by zero.
    if (colors.empty()) throw std::invalid_argument("MixColors needs at least one colour");
    Engine::Rgba sum{0, 0, 0, 0};
    for (const Engine::Rgba& c : colors) sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B, sum.A + c.A};
    const float n = static_cast<float>(colors.size());
    return {sum.R / n, sum.G / n, sum.B / n, sum.A / n};
}

Engine::Rgba HexToColor(std::string_view color) {
    if (!color.empty() && color.front() == '#') color.remove_prefix(1);
    // Tested before the length, so a long text with a bad digit reports invalid_argument, not
    // overflow_error.
    if (!AllHex(color)) throw std::invalid_argument("Not a hex colour: \"" + std::string(color) + "\"");
    if (color.size() > 8) throw std::overflow_error("Too many digits for a hex colour: \"" + std::string(color) + "\"");
    if (color.empty()) throw std::invalid_argument("Not a hex colour: \"\"");
    std::string digits(color);
    // "FF8000" becomes FF8000FF, which reads as red 1, green 128/255, blue 0, alpha 1.
    if (digits.size() == 6) digits += "FF";
    // Any other length is the same 32-bit number, read from its highest byte: red, green, blue,
    // alpha (so "FFF" is a faint opaque blue).
    const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    const auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFFu) / 255.0f; };
    return Engine::Rgba{channel(24), channel(16), channel(8), channel(0)};
}

// Unlike HexToColor this does not skip a "#", so "#FFF" gives false, and a true result for more
// than eight digits is still refused there.
bool IsHex(std::string_view hexString) {
    if (hexString.empty()) return false;
    if (hexString.size() > 32) throw std::invalid_argument("Use some other way to check the hex string!");
    return AllHex(hexString);
}

}  // namespace ColorExtensions
}  // namespace Toolkit
