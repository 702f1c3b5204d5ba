/*
 * Maps each SaveKey member to the text under which its value is stored. SaveService looks names up
 * here on every call that takes a SaveKey, and LevelsSaveSystem derives its backup key from the
 * same table.
 */
#include "Infrastructure/Saving/SaveKey.h"

namespace Infrastructure {

// Editing a string here makes values saved under the old one unreachable through SaveKey, and a
// new member needs its own row.
const Engine::EnumTable<SaveKey>& SaveKeyNames() {
    // Built on first use so other static initialisers may already read it.
    static const Engine::EnumTable<SaveKey> names{
        {SaveKey::CountCoin, "CountCoin"},
        {SaveKey::CountRevive, "CountRevive"},
        {SaveKey::MusicState, "MusicState"},
        {SaveKey::SoundState, "SoundState"},
        {SaveKey::HapticState, "HapticState"},
        {SaveKey::DailyRewardCurrentDay, "DailyRewardCurrentDay"},
        {SaveKey::DailyRewardLastShownDay, "DailyRewardLastShownDay"},
        {SaveKey::DailyOffersLastShownDay, "DailyOffersLastShownDay"},
        {SaveKey::LevelsSaveData, "LevelsSaveData"},
        {SaveKey::DailyLimitLastReset, "DailyLimitLastReset"},
        {SaveKey::CountHearts, "CountHearts"},
        {SaveKey::TutorialPassed, "TutorialPassed"},
        {SaveKey::PlayerName, "PlayerName"},
        {SaveKey::OldCountStar, "OldCountStar"},
        {SaveKey::PlayerIcon, "PlayerIcon"},
        {SaveKey::DateLeaderboard, "DateLeaderboard"},
        {SaveKey::LeaderboardUsers, "LeaderboardUsers"},
        {SaveKey::TotalScore, "TotalScore"},
    };
    return names;
}

}  // namespace Infrastructure
