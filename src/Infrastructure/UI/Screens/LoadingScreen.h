#pragma once
#include "Engine/UI/Slider.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

// The full-screen loading screen of the main scene; its bar is filled by the loading state.
class LoadingScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LoadingScreen";

    Engine::Slider* ProgressBar = nullptr;

    static void RegisterPrefab();
};

}  // namespace Infrastructure
