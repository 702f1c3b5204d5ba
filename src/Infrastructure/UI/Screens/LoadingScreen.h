#pragma once
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

// The full-screen loading screen of the main scene; its bar is filled by the loading state.
class LoadingScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LoadingScreen";

    Engine::Slider* ProgressBar = nullptr;
    Engine::CanvasGroup* Group = nullptr;  // the whole screen's opacity

    static void RegisterPrefab();
};

}  // namespace Infrastructure
