/*
 * Init fills the player name from the save service, passing DefaultPlayerName as the fallback
 * value.
 */
#include "Mechanics/Leaderboard/EffectScrollLeaderboard.h"

#include "Infrastructure/Saving/SaveService.h"

namespace Mechanics {

void EffectScrollLeaderboard::Init(int addIndexItem) {
    _playerName = Infrastructure::SaveService::LoadString(Infrastructure::SaveKey::PlayerName, std::string(DefaultPlayerName));
}

}  // namespace Mechanics
