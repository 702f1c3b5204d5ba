#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/UI/Screens/SettingButtonScreen.h"

#include <string_view>

namespace Infrastructure {

class UIButtonStateMachine;

// The main menu's settings: the music, sound and haptics switches and the version line.
class SettingPopup : public SettingButtonScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/SettingPopup";

    // Set by the template: a state button back to where the player came from.
    Engine::Ref<UIButtonStateMachine> CloseButton;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
