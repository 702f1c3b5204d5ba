#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

class UIButton;

// Shown the first time a booster is used: what it does, and OK to use it.
class BoosterGuidePopup : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/BoosterGuidePopup";

    // Set by the template.
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Image> boosterImage;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<UIButton> OkButton;

    void SetConfig(const BoosterConfig& config);

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
