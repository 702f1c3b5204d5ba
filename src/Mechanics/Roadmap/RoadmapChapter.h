#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/Roadmap/LevelPoint.h"

#include <vector>

namespace Mechanics {

// One stretch of the road with its level points, in road order.
class RoadmapChapter final : public Engine::Component {
public:
    // Set by the template.
    std::vector<Engine::Ref<LevelPoint>> levelPoints;

    const std::vector<Engine::Ref<LevelPoint>>& LevelPoints() const { return levelPoints; }
};

}  // namespace Mechanics
