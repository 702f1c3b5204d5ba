/*
 * Parses hex colour text and evaluates a linear gradient at a point.
 */
#include "Engine/Render/RenderTypes.h"

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Rgba> Rgba::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour. "#FF800040" gives about (1, 0.502,
    // 0, 0.251).
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

Rgba LinearGradient::At(glm::vec2 p) const {
    const glm::vec2 axis = To - From;
    const float length2 = glm::dot(axis, axis);
    // Written as a negation so that NaN also takes this exit, along with end points that coincide.
    // From (0, 0) to (0, 10), the point (7, 5) gives 50 / 100 = 0.5.
    if (!(length2 > 1e-12f)) return FromColour;
    return Rgba::Lerp(FromColour, ToColour, std::clamp(glm::dot(p - From, axis) / length2, 0.0f, 1.0f));
}

}  // namespace Engine
