#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

#include <vector>

namespace Mechanics {

// Shows one of several backgrounds, a different one each time it switches.
class EnvironmentSwitcher final : public Engine::Component {
public:
    // Set by the template.
    std::vector<Engine::Ref<Engine::SceneNode>> maps;
    Engine::Ref<Engine::SceneNode> currentMap;

    void SwitchToRandomMap();
};

}  // namespace Mechanics
