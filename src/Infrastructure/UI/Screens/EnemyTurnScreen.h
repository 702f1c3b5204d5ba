#pragma once
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

// A screen for the enemies' turn, with nothing of its own. No code opens it and no template makes
// it: the turn panels of the gameplay screen show whose turn it is.
class EnemyTurnScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/EnemyTurnScreen";
};

}  // namespace Infrastructure
