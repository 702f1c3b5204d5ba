#pragma once
#include "Engine/Scene/Prefab.h"

#include <vector>

namespace Infrastructure {

// The road map's chapter templates: an opening chapter of five points and two repeating chapters
// of four, each point a round button with its closed, complete and selected looks.
struct RoadmapTemplates {
    Engine::Prefab Opening;
    std::vector<Engine::Prefab> Looped;

    static RoadmapTemplates Register();
};

}  // namespace Infrastructure
