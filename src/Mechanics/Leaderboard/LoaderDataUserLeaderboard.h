#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/StorageLeaderboard.h"
#include "Mechanics/Leaderboard/UserData.h"

#include <vector>

namespace Infrastructure {
class UIButtonStateMachine;
}

namespace Mechanics {

class LeaderboardScreen;
class UserView;

// The rows the leaderboard shows: the stored rivals with a fresh player row merged in.
class LoaderDataUserLeaderboard {
public:
    static constexpr std::string_view DefaultPlayerName = "You";

    using Inject = Engine::Deps<LeaderboardConfig, StorageLeaderboard, Infrastructure::TotalScore, Infrastructure::IScreenService>;
    // Makes the leaderboard screen (inactive) and takes its edit-name button.
    LoaderDataUserLeaderboard(const LeaderboardConfig& config, StorageLeaderboard& storage, Infrastructure::TotalScore& totalScore,
                              Infrastructure::IScreenService& screenService);

    // The total score, the stored name and flag (written first when absent), and the edit-name
    // button's full click as its action.
    UserData LoadPlayerData();
    // Every row, the player in place of the first player row or else of the last rival, highest
    // score first; among equal scores the later stored row first, so the player leads its ties.
    // The rivals are made and stored on the first call.
    std::vector<UserData> GetFilterData();

    Mechanics::LeaderboardScreen* LeaderboardScreen() const;
    Infrastructure::UIButtonStateMachine* StateMachineButton() const { return _stateMachineButton.Get(); }
    const std::vector<float>& Durations() const { return _durations; }
    UserView* PlayerView() const { return _playerView.Get(); }

private:
    const LeaderboardConfig& _config;
    StorageLeaderboard& _storage;
    Infrastructure::TotalScore& _totalScore;
    Engine::Ref<Mechanics::LeaderboardScreen> _screen;
    Engine::Ref<Infrastructure::UIButtonStateMachine> _stateMachineButton;
    std::vector<float> _durations;
    Engine::Ref<UserView> _playerView;
};

}  // namespace Mechanics
