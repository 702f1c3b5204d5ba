#pragma once
#include "Engine/Data/EnumTable.h"

#include <cstdint>

namespace Infrastructure {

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

}  // namespace Infrastructure
