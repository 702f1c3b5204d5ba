#pragma once
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/UI/Screens/SelfClosingPopup.h"

namespace Infrastructure {

// Shown on a round's first turn ("Round 3"); closes itself.
class RoundChangePopup : public SelfClosingPopup {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/RoundChangePopup";
    Engine::Ref<Engine::Text> RoundText;
    // "Enemies grow stronger", shown only for a round that brings stronger enemies.
    Engine::Ref<Engine::Text> HintText;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
