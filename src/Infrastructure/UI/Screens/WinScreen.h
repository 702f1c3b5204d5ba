#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

class UIButton;

// After a victory: the level's score and the round reached, and the way back to the menu.
class WinScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/WinScreen";

    // Set by the template.
    Engine::Ref<UIButton> ContinueButton;
    Engine::Ref<Engine::Text> ScoreValueText;
    Engine::Ref<Engine::Text> RoundValueText;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
