#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/UI/Image.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Mechanics {

// A flag as the data describes it. Patterns: "horizontal" and "vertical" (one band per colour),
// "cross" (field, cross), "disc" (field, disc), "diagonal" (upper, lower), "canton" (corner
// square, then horizontal bands), "chevron" (hoist triangle, then horizontal bands) and "none"
// (the no-flag picture).
struct FlagDesign {
    std::string Pattern = "none";
    std::vector<Engine::Rgba> Colors;
};

// The flag drawn as code-made polygons on a 3:2 picture with a thin dark edge. An unknown
// pattern or too few colours draws the no-flag picture.
Engine::Sprite DrawFlag(const FlagDesign& design);

// {"pattern": "horizontal", "colors": ["#2E86DE", "#FFFFFF"]}; a malformed colour is logged
// and drawn grey.
FlagDesign ReadFlagDesign(const nlohmann::json& json, std::string_view context);

}  // namespace Mechanics
