#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

class UIButton;

// Once the revive attempts are spent: score and round, continue or surrender.
class LoseScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LoseScreen";

    // Set by the template.
    Engine::Ref<UIButton> ReviveButton;
    Engine::Ref<UIButton> SurrenderButton;
    Engine::Ref<Engine::Text> ScoreValueText;
    Engine::Ref<Engine::Text> RoundValueText;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
