#pragma once
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

// The main menu's screen.
class MainScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/MainScreen";

    static void RegisterPrefab();
};

}  // namespace Infrastructure
