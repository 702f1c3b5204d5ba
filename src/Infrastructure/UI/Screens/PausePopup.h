#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/UI/Screens/SettingButtonScreen.h"

namespace Infrastructure {

class UIButton;
class UIButtonStateMachine;

// The in-level pause: the settings switches, back to play, restart the level, or leave it.
class PausePopup : public SettingButtonScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/PausePopup";

    // Set by the template.
    Engine::Ref<UIButton> ToMainButton;
    Engine::Ref<UIButtonStateMachine> ResumeButton;   // enters "GameplayState" (play goes on where it was)
    Engine::Ref<UIButtonStateMachine> RestartButton;  // enters "RestartState"

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
