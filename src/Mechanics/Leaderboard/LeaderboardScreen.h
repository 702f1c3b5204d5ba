#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Mechanics/Leaderboard/LeaderboardUserScroll.h"
#include "Mechanics/Leaderboard/UserView.h"

#include <vector>

namespace Infrastructure {
class UIButtonStateMachine;
}

namespace Mechanics {

class LoaderDataUserLeaderboard;

// The leaderboard popup: the list of every row, the player's highlighted, and the close button.
class LeaderboardScreen : public Infrastructure::UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LeaderboardScreen";
    // The row template.
    static constexpr std::string_view UserPrefabPath = "Leaderboard/User";

    // Set by the template.
    Engine::Ref<LeaderboardUserScroll> leaderboardUserScroll;
    std::vector<Engine::Ref<UserView>> StaticUserViews;
    // The hidden state button that enters the name screen; the player's row clicks it.
    Engine::Ref<Infrastructure::UIButtonStateMachine> EditNameStateButton;
    std::vector<float> Durations;
    Engine::Ref<UserView> PlayerView;
    Engine::Ref<Infrastructure::UIButtonStateMachine> CloseButton;

    // Once the screen is up (checked once a frame): hands the loader to the list and refills it.
    void Construct(LoaderDataUserLeaderboard& loader) { _pendingLoader = &loader; }

    static Engine::Prefab RegisterPrefab();

protected:
    void Update() override;

private:
    LoaderDataUserLeaderboard* _pendingLoader = nullptr;
};

}  // namespace Mechanics
