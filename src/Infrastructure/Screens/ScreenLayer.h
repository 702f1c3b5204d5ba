#pragma once
#include <cstddef>

namespace Infrastructure {

// Where a screen draws on the HUD canvas, bottom first: whatever order screens are made in, a
// higher layer stays over a lower one (and takes pointers first).
enum class ScreenLayer {
    Screen = 0,    // full screens: the main menu, the gameplay HUD
    Tutorial = 1,  // over the gameplay HUD
    Popup = 2,     // over screens and the tutorial
    Loading = 3,   // over everything
};

inline constexpr std::size_t ScreenLayerCount = 4;

}  // namespace Infrastructure
