#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Saving/Levels/LevelPointState.h"

namespace Mechanics {

// The three looks of a level point and its number.
class LevelPointView final : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::SceneNode> closedPanel;
    Engine::Ref<Engine::SceneNode> activePanel;
    Engine::Ref<Engine::SceneNode> selectedPanel;
    Engine::Ref<Engine::Text> levelNumberText;

    void SetLevelNumber(int number);
    void SetState(Infrastructure::LevelPointState state);
};

}  // namespace Mechanics
