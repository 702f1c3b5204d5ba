#pragma once
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/UI/Screens/SelfClosingPopup.h"

namespace Infrastructure {

// Shown at a level's start with the level's name; closes itself.
class LevelInfoPopup : public SelfClosingPopup {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LevelInfoPopup";
    Engine::Ref<Engine::Text> LevelNameText;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
