#pragma once
#include "Engine/Render/RenderTypes.h"

#include <span>
#include <string_view>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::ColorExtensions::X.
inline namespace ColorExtensions {

constexpr Engine::Rgba SetR(Engine::Rgba color, float r) { return {r, color.G, color.B, color.A}; }
constexpr Engine::Rgba SetG(Engine::Rgba color, float g) { return {color.R, g, color.B, color.A}; }
constexpr Engine::Rgba SetB(Engine::Rgba color, float b) { return {color.R, color.G, b, color.A}; }
constexpr Engine::Rgba SetAlpha(Engine::Rgba color, float alpha) { return {color.R, color.G, color.B, alpha}; }

// The colour with its HSV value replaced (not clamped); the result is opaque.
Engine::Rgba SetV_InHSV(Engine::Rgba color, float newV);

// The channel-wise mean, alpha included; no colours at all is an error.
Engine::Rgba MixColors(std::span<const Engine::Rgba> colors);

// "#RRGGBB" (opaque) or "#RRGGBBAA"; the "#" is optional. Any other length is read as the same
// 32-bit number from its highest byte, so "FFF" is 0x00000FFF: a faint, opaque blue. Empty text or
// non-hex digits throw std::invalid_argument, more than eight digits std::overflow_error.
Engine::Rgba HexToColor(std::string_view color);

// True for 1 to 32 hex digits; empty gives false; longer texts are refused with an error.
bool IsHex(std::string_view hexString);

}  // namespace ColorExtensions
}  // namespace Toolkit
