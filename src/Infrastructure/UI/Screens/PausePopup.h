#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/UI/Screens/SettingButtonScreen.h"

namespace Infrastructure {

class UIButton;

// The in-level pause: the settings switches, back to play, or leave the level.
class PausePopup : public SettingButtonScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/PausePopup";

    // Set by the template.
    Engine::Ref<UIButton> ToMainButton;
    Engine::Ref<UIButton> ResumeButton;  // for a state button back to play

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
