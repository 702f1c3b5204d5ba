/*
 * Produces the rows for the leaderboard by merging a fresh player row into the stored rivals and
 * sorting a copy. The constructor takes the edit-name button from the screen, LoadPlayerData puts
 * that button's click into the player's row, and GetFilterData loads the storage on demand and
 * does the merge.
 */
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Mechanics/Leaderboard/LeaderboardScreen.h"

#include <algorithm>

namespace Mechanics {

using Infrastructure::SaveKey;
using Infrastructure::SaveService;

// Without a screen the references stay null: the rows still load, and the edit action does
// nothing.
LoaderDataUserLeaderboard::LoaderDataUserLeaderboard(const LeaderboardConfig& config, StorageLeaderboard& storage,
                                                     Infrastructure::TotalScore& totalScore, Infrastructure::IScreenService& screenService)
    : _config(config), _storage(storage), _totalScore(totalScore) {
    Mechanics::LeaderboardScreen* screen = screenService.GetScreen<Mechanics::LeaderboardScreen>();
    if (!screen) {
        Engine::Log::Error("[Leaderboard] No leaderboard screen; the player's row cannot edit the name");
        return;
    }
    // Fetched for its parts: it stays down until its state shows it.
    screen->Deactivate();
    _screen = screen;
    _stateMachineButton = screen->EditNameStateButton;
    _durations = screen->Durations;
    _playerView = screen->PlayerView;
}

Mechanics::LeaderboardScreen* LoaderDataUserLeaderboard::LeaderboardScreen() const { return _screen.Get(); }

UserData LoaderDataUserLeaderboard::LoadPlayerData() {
    const int level = _totalScore.CurrentCount();
    const int oldLevel = SaveService::HasKey(SaveKey::OldCountStar) ? SaveService::LoadInt(SaveKey::OldCountStar, 0) : 0;
    if (!SaveService::HasKey(SaveKey::PlayerIcon)) SaveService::SaveInt(SaveKey::PlayerIcon, _config.NoFlagIndex());
    if (!SaveService::HasKey(SaveKey::PlayerName)) SaveService::SaveString(SaveKey::PlayerName, DefaultPlayerName);
    const std::string userName = ValidUtf8(SaveService::LoadString(SaveKey::PlayerName, DefaultPlayerName));
    int flagIndex = SaveService::LoadInt(SaveKey::PlayerIcon, _config.NoFlagIndex());
    // NoFlagIndex is a valid choice and passes without a warning. For any other unknown index only
    // the row changes; the saved value stays.
    if (!_config.IsFlagIndex(flagIndex) && flagIndex != _config.NoFlagIndex()) {
        Engine::Log::Warning("[Leaderboard] The player's flag {0} does not exist; shown without a flag", flagIndex);
        flagIndex = _config.NoFlagIndex();
    }
    // The action captures the button reference, not this object, because the row is copied into
    // storage and into lists.
    Engine::Ref<Infrastructure::UIButtonStateMachine> button = _stateMachineButton;
    auto editName = [button] {
        if (button) button->ManualClick();
    };
    return UserData(flagIndex, level, userName, editName, oldLevel, true);
}

std::vector<UserData> LoaderDataUserLeaderboard::GetFilterData() {
    if (!_storage.Data()) _storage.Load();
    // A reference, so the player is written into the stored rows. Once there, later calls find and
    // refresh that row instead of replacing another rival.
    std::vector<UserData>& rows = _storage.Data()->allUsers;
    UserData player = LoadPlayerData();
    const auto stored = std::find_if(rows.begin(), rows.end(), [](const UserData& row) { return row.isPlayer; });
    if (stored != rows.end())
        *stored = std::move(player);
    else if (!rows.empty())
        rows.back() = std::move(player);
    else
        rows.push_back(std::move(player));  // no rivals at all: the player alone

    std::vector<UserData> sorted = rows;
    // Sorting upwards and then reversing also reverses ties. Stored A 5, B 9, player 5 becomes A,
    // player, B, then B, player, A; a stable downward sort would put A before the player.
    std::stable_sort(sorted.begin(), sorted.end(), [](const UserData& a, const UserData& b) { return a.level < b.level; });
    std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace Mechanics
