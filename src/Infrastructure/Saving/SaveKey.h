#pragma once
#include "Engine/Data/EnumTable.h"
#include "Infrastructure/Boosters/BoosterType.h"
#include "Infrastructure/Limits/LimitTypes.h"
#include "Infrastructure/Times/TimerKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Infrastructure {

// Every key the game keeps in the preference store: a SaveKey member, or a key of one of the
// families in SaveKeys below. Nothing else passes a key to SaveService.

// Named persisted values. The member's name is the storage key, so never rename a member.
enum class SaveKey : std::int32_t {
    CountCoin = 0,
    CountRevive = 1,
    MusicState = 2,
    SoundState = 3,
    HapticState = 4,
    DailyRewardCurrentDay = 5,
    DailyRewardLastShownDay = 6,
    DailyOffersLastShownDay = 7,
    LevelsSaveData = 8,
    DailyLimitLastReset = 9,
    CountHearts = 10,
    TutorialPassed = 11,
    PlayerName = 12,
    OldCountStar = 13,
    PlayerIcon = 14,
    DateLeaderboard = 15,
    LeaderboardUsers = 16,
    TotalScore = 17,
};

// Member names in member order.
const Engine::EnumTable<SaveKey>& SaveKeyNames();

// Keys made from a name, one helper per family. The names are the enumerations' member names, so
// renaming a member loses what is stored under it.
namespace SaveKeys {

// "Timer_HeartRecovery": a moment kept by RealTimeWrapper.
std::string Timer(TimerKey key);
// "DailyLimitUsed_RewardedHeartAd": today's count of a daily limit.
std::string DailyLimitUsed(DailyLimitType type);
// "Tutorial_Firestorm": 1 once the booster's guide has been shown.
std::string BoosterTutorial(BoosterType type);
// "Firestorm": the booster's stock.
std::string BoosterCount(BoosterType type);
// "LevelsSaveData_Backup": the text of a stored document that could not be read, kept before the
// document is overwritten so a broken save can still be recovered by hand.
std::string Backup(std::string_view key);
std::string Backup(SaveKey key);

}  // namespace SaveKeys

}  // namespace Infrastructure
