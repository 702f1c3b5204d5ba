#pragma once
#include "Engine/Render/Painter.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Mechanics {

// A digit drawn as thick round strokes in a box one unit high (x -0.3..0.3, y -0.5..0.5, y up):
// chunky, outlined and readable at any size or turn.
struct DigitGlyph {
    int Digit = 0;
    std::vector<std::vector<glm::vec2>> Strokes;
};

// The glyphs of 0 to 9, at their digit's index.
const std::vector<DigitGlyph>& DigitGlyphs();

// Draws the glyph centred on the painter's origin, height local units tall: a dark outline, the
// fill, and a light upper rim.
void DrawDigitGlyph(const Engine::Painter& painter, const DigitGlyph& glyph, float height, const Engine::Rgba& fill,
                    const Engine::Rgba& outline);

}  // namespace Mechanics
