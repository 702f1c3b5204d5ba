#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/InputField.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <string_view>

namespace Infrastructure {

class UIButton;
class UIButtonStateMachine;

// The player types the name the leaderboard shows. The name is shown as typed, character for
// character; CharacterLimit code points at most.
class ChooseNameScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/ChooseNameScreen";
    static constexpr int CharacterLimit = 16;

    // Set by the template.
    Engine::Ref<Engine::InputField> NameInputField;
    Engine::Ref<UIButton> ConfirmButton;
    Engine::Ref<UIButtonStateMachine> CloseButton;  // back to where the screen was opened, nothing saved

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
