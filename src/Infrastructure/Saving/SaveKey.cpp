/*
 * Builds the text keys under which values are stored. Plain keys come from one hand-written table;
 * the others are made from a name, mostly with a fixed prefix or suffix joined to it. Changing one
 * of these strings leaves the value saved under the old one unread.
 */
#include "Infrastructure/Saving/SaveKey.h"

namespace Infrastructure {

// A new SaveKey member needs its own row here, since its storage name is looked up in this table.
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

namespace SaveKeys {
namespace {

std::string Join(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}

}  // namespace

std::string Timer(TimerKey key) { return Join("Timer_", TimerKeyNames().Name(key)); }
std::string DailyLimitUsed(DailyLimitType type) { return Join("DailyLimitUsed_", DailyLimitTypeNames().Name(type)); }
std::string BoosterTutorial(BoosterType type) { return Join("Tutorial_", BoosterTypeNames.Name(type)); }
// No prefix here, so booster names share one key space with the SaveKey names and must differ from
// them.
std::string BoosterCount(BoosterType type) { return std::string(BoosterTypeNames.Name(type)); }
// The fixed part goes last here, so the given key takes the place of Join's prefix.
std::string Backup(std::string_view key) { return Join(key, "_Backup"); }
std::string Backup(SaveKey key) { return Backup(SaveKeyNames().Name(key)); }

}  // namespace SaveKeys

}  // namespace Infrastructure
