#pragma once
#include "Engine/Render/RenderTypes.h"

#include <cmath>
#include <cstdint>

namespace Mechanics {

// Keys of the units' still parts (Engine::Painter::Still): what kind of art, which look of it
// (a tower's design, an enemy type, a digit and its colours) and which part of that look.
enum class StillArt : std::uint8_t { Tower = 1, Enemy = 2, Digit = 3 };
enum class StillPart : std::uint8_t { Whole = 0, Under = 1, Over = 2, Shadow = 3, Body = 4, Shield = 5, Arm = 6 };

constexpr std::uint64_t StillKey(StillArt art, std::uint64_t variant, StillPart part) {
    return (static_cast<std::uint64_t>(art) << 56) | ((variant & 0xFFFFFFFFFFFFULL) << 8) | static_cast<std::uint64_t>(part);
}

// Folds a value into a variant (FNV-1a over its bytes), for looks told apart by several values.
constexpr std::uint64_t MixVariant(std::uint64_t hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}
constexpr std::uint64_t VariantSeed = 0xCBF29CE484222325ULL;

inline std::uint64_t MixVariant(std::uint64_t hash, const Engine::Rgba& colour) {
    const auto byte = [](float v) { return static_cast<std::uint64_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return MixVariant(hash, byte(colour.R) | byte(colour.G) << 8 | byte(colour.B) << 16 | byte(colour.A) << 24);
}

}  // namespace Mechanics
