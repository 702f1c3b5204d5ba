#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

class UIButton;

// Once the revive attempts are spent, or the player gave up: score and round, continue or surrender.
class LoseScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LoseScreen";
    static constexpr std::string_view NoAttemptsMessage = "No revive attempts left";
    static constexpr std::string_view GaveUpMessage = "You gave up the fight";

    // Set by the template.
    Engine::Ref<UIButton> ReviveButton;
    Engine::Ref<UIButton> SurrenderButton;
    Engine::Ref<Engine::Text> ScoreValueText;
    Engine::Ref<Engine::Text> RoundValueText;
    Engine::Ref<Engine::Text> MessageText;  // why the level stops here

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
